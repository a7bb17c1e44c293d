/*
 * Two signals of the manager drive the bobbing: reaching FISH_HOOKED leads to _begin_move, and a
 * completed attempt to _stop_move. Between them each physics step works out height and velocity
 * anew from bob_time.
 */
#include "game/activities/fishing/catch_point.h"

#include <algorithm>
#include <cmath>

#include "game/activities/fishing_manager.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(CatchPoint);

void CatchPoint::_ready() {
    rest_position = get_position();
    add_to_group(WATER_GROUP);
    velocity = Vector2();
}

void CatchPoint::_begin_move(double amplitude, double frequency) {
    wave_amplitude = amplitude;
    wave_frequency = frequency;
    is_moving = true;
    Logger::debug("[CatchPoint] 开始浮动 - 振幅: %s, 频率: %s", amplitude, frequency);
}

void CatchPoint::_stop_move() {
    is_moving = false;
    // on_state_changed multiplies the current frequency, so without this reset the speed would
    // grow from fish to fish.
    wave_amplitude = WAVE_AMPLITUDE;
    wave_frequency = WAVE_FREQUENCY;
    velocity = Vector2();
}

void CatchPoint::_physics_process(double delta) {
    if (!is_moving) return;
    bob_time += delta;
    set_y(rest_position.y + wave_amplitude * std::sin(wave_frequency * bob_time));
    // The derivative of the sine above, so the velocity matches the motion: at most 30 * 6 = 180
    // pixels per second by default.
    velocity = Vector2(0, wave_amplitude * wave_frequency * std::cos(wave_frequency * bob_time));
    const double x = get_position().x;
    // Sliding may push the float sideways, so x is put back afterwards.
    move_and_slide(delta);
    set_x(x);
}

void CatchPoint::listen_to(Object* manager) {
    if (!manager) return;
    manager_ = WeakRef<Object>(manager);
    manager->connect("state_changed", Callable([this](const Array& a) {
                         on_state_changed(a.get(0).to_int(), a.get(1).to_int());
                     }, this));
    manager->connect("fishing_completed", Callable([this](const Array&) { _stop_move(); }, this));
}

void CatchPoint::on_state_changed(int64_t, int64_t new_state) {
    if (new_state != FishingManager::FISH_HOOKED) return;
    auto* manager = dynamic_cast<FishingManager*>(manager_.get());
    if (!manager || manager->current_fish.is_null()) return;
    const double r = double(std::clamp<int64_t>(manager->current_fish->rarity, 0, 3));
    // From the resting frequency of 6, rarities 0 to 3 give 6, 12, 18 and 24.
    _begin_move(wave_amplitude, std::max(wave_frequency * (r + 1.0), WAVE_FREQUENCY));
}

void CatchPoint::bind_members(ClassBinder& b) {
    b.property("wave_amplitude", &CatchPoint::wave_amplitude);
    b.property("wave_frequency", &CatchPoint::wave_frequency);
    b.method("_begin_move", &CatchPoint::_begin_move);
    b.method("_stop_move", &CatchPoint::_stop_move);
}
