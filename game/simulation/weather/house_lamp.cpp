#include "game/simulation/weather/house_lamp.h"

#include <algorithm>

#include "game/simulation/game_system.h"

REGISTER_CLASS(HouseLamp);

HouseLamp::HouseLamp() { energy = 0.0; }

void HouseLamp::set_turnoff_time(double t) { turnoff_time_ = std::clamp(t, 0.0, 0.5); }
void HouseLamp::set_turnon_time(double t) { turnon_time_ = std::clamp(t, 0.5, 1.0); }

void HouseLamp::_ready() { start_task(this, connect_later()); }

Task HouseLamp::connect_later() {
    co_await next_frame();
    GameSystem* gs = GameSystem::get();
    if (Node* ws = gs ? gs->weather_system.get() : nullptr)
        ws->connect("on_current_time_changed", Callable(this, "on_current_time_changed"));
}

void HouseLamp::on_current_time_changed(double fraction) { energy = is_on_at(fraction) ? max_energy : 0.0; }

void HouseLamp::bind_members(ClassBinder& b) {
    b.property("max_energy", &HouseLamp::max_energy);
    b.property_fn(
        "turnoff_time", Variant::FLOAT, [](const Object* o) { return Variant(static_cast<const HouseLamp*>(o)->turnoff_time_); },
        [](Object* o, const Variant& v) { static_cast<HouseLamp*>(o)->set_turnoff_time(v.to_float()); }, PROPERTY_STORED);
    b.property_fn(
        "turnon_time", Variant::FLOAT, [](const Object* o) { return Variant(static_cast<const HouseLamp*>(o)->turnon_time_); },
        [](Object* o, const Variant& v) { static_cast<HouseLamp*>(o)->set_turnon_time(v.to_float()); }, PROPERTY_STORED);
    b.method("on_current_time_changed", &HouseLamp::on_current_time_changed);
}
