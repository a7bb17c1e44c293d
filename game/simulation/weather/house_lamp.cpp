/*
 * Switches a light by the time of day. After _ready a task connects the lamp to the weather
 * system's time signal, and each signal sets the energy to full or zero.
 */
#include "game/simulation/weather/house_lamp.h"

#include <algorithm>

#include "game/simulation/game_system.h"

REGISTER_CLASS(HouseLamp);

HouseLamp::HouseLamp() { energy = 0.0; }

// The two clamps meet at 0.5, so turn-off can never come after turn-on.
void HouseLamp::set_turnoff_time(double t) { turnoff_time_ = std::clamp(t, 0.0, 0.5); }
void HouseLamp::set_turnon_time(double t) { turnon_time_ = std::clamp(t, 0.5, 1.0); }

void HouseLamp::_ready() { start_task(this, connect_later()); }

Task HouseLamp::connect_later() {
    co_await next_frame();
    GameSystem* gs = GameSystem::get();
    // Without a weather system at this moment nothing is connected and no later attempt follows.
    if (Node* ws = gs ? gs->weather_system.get() : nullptr)
        ws->connect("on_current_time_changed", Callable(this, "on_current_time_changed"));
}

// With the default times, 0.8 shines and 0.5 is dark. A changed max_energy shows at the next
// signal.
void HouseLamp::on_current_time_changed(double fraction) { energy = is_on_at(fraction) ? max_energy : 0.0; }

void HouseLamp::bind_members(ClassBinder& b) {
    b.property("max_energy", &HouseLamp::max_energy);
    b.property("turnoff_time", &HouseLamp::get_turnoff_time, &HouseLamp::set_turnoff_time);
    b.property("turnon_time", &HouseLamp::get_turnon_time, &HouseLamp::set_turnon_time);
    b.method("on_current_time_changed", &HouseLamp::on_current_time_changed);
}
