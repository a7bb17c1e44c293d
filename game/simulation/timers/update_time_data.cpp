/*
 * Converts clock ticks to hours, subtracts them and, once the time drops below zero, wraps it and
 * emits update_event. consume_time() calls the virtual check_and_update(), so a subclass can
 * change the period end and keep the countdown. Time changes go through set_current_time(), which
 * keeps the display signal in step.
 */
#include "game/simulation/timers/update_time_data.h"

#include <cmath>

#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/time_units.h"

void UpdateTimeData::set_current_time(double hours) {
    current_time_ = hours;
    GameSystem* gs = GameSystem::get();
    if (gs && gs->game_logic.get()) emit("update_time_ui", current_time_ * TIME_UNITS_PER_HOUR);
}

void UpdateTimeData::consume_time(double t) {
    if (!enabled) return;
    // A tick of 30 units takes off 2 hours.
    set_current_time(current_time_ - t / TIME_UNITS_PER_HOUR);
    check_and_update();
}

bool UpdateTimeData::period_valid() {
    if (update_time > 0.0) return true;
    if (!warned_bad_period_) {
        warned_bad_period_ = true;
        Logger::warn("[UpdateTimeData] %s: period %s is not positive, the timer never fires", get_name(), update_time);
    }
    return false;
}

void UpdateTimeData::check_and_update() {
    // Exactly 0 does not fire yet. The period is tested last, so a bad one warns only when it
    // would have ended.
    if (current_time_ >= 0.0 || !period_valid()) return;
    // Wrapped before firing, so listeners see the new period's time.
    set_current_time(positive_fmod(current_time_, update_time));
    execute_update();
}

void UpdateTimeData::execute_update() { emit_signal("update_event"); }

// Zero rather than a negative value: nothing fires here, and the next positive tick while enabled
// crosses it.
void UpdateTimeData::execute_immediately() { set_current_time(0.0); }

double UpdateTimeData::positive_fmod(double value, double divisor) {
    double r = std::fmod(value, divisor);
    // For a negative value the result lies above 0 and at most at divisor: -0.5 by 24 gives 23.5,
    // and -48 by 24 gives a full 24.
    if (r < 1.0) r += divisor;
    return r;
}

void UpdateTimeData::_ready() { add_to_group("persist"); }

void UpdateTimeData::bind_members(ClassBinder& b) {
    b.property("update_time", &UpdateTimeData::update_time);
    b.property("enabled", &UpdateTimeData::enabled);
    b.property("current_time", &UpdateTimeData::get_current_time, &UpdateTimeData::set_current_time,
               PROPERTY_SETTABLE | PROPERTY_SAVED);
    b.method("consume_time", &UpdateTimeData::consume_time);
    b.method("check_and_update", &UpdateTimeData::check_and_update);
    b.method("execute_update", &UpdateTimeData::execute_update);
    b.method("execute_immediately", &UpdateTimeData::execute_immediately);
    b.signal("update_event");
    b.signal("update_time_ui");
}

REGISTER_CLASS(UpdateTimeData);
