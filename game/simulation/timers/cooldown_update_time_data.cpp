/*
 * Holds a full period until started, counts down while enabled, then refills, stops and announces
 * the end. Starting only sets the flag, so the refill in _ready() and at each end is what gives
 * the next start its full length. Starting and loading both emit on_load_time with the enabled
 * state.
 */
#include "game/simulation/timers/cooldown_update_time_data.h"

#include "game/simulation/saving/saving_manager.h"

void CooldownUpdateTimeData::_ready() {
    UpdateTimeData::_ready();
    set_current_time(update_time);
}

void CooldownUpdateTimeData::start_cool_down() {
    enabled = true;
    emit("on_load_time", true);
}

void CooldownUpdateTimeData::check_and_update() {
    // Ends below 1, not below 0: with 1.5 hours left, a 15-unit tick leaves 0.5 and ends it.
    if (current_time_ >= 1.0 || !period_valid()) return;
    enabled = false;
    // Refilled before the signal, so a listener may start the next cooldown at once.
    set_current_time(update_time);
    emit_signal("update_event");
}

void CooldownUpdateTimeData::load_save_data(const Dictionary& data) {
    static constexpr std::string_view ADDRESS[] = {"self"};
    SavingManager::apply_saved_record(this, data, saved_properties(), ADDRESS);
    emit("on_load_time", enabled);
}

void CooldownUpdateTimeData::bind_members(ClassBinder& b) {
    b.property("enabled", &UpdateTimeData::enabled, PROPERTY_SETTABLE | PROPERTY_SAVED);
    b.method("start_cool_down", &CooldownUpdateTimeData::start_cool_down);
    b.method("load_save_data", &CooldownUpdateTimeData::load_save_data);
    b.signal("on_load_time");
}

REGISTER_CLASS(CooldownUpdateTimeData);
