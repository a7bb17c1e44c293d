/*
 * Counts down by short ticks, then draws the next period, clears enabled and emits
 * trigger_inspire.
 */
#include "game/simulation/timers/inspire_update_time_data.h"

#include "engine/core/random.h"
#include "game/simulation/time_units.h"

void InspireUpdateTimeData::consume_time(double t) {
    // A tick of exactly 10 still counts; a longer one is skipped whole, not shortened.
    if (t > MAX_COUNTED_TICK) return;
    set_current_time(current_time_ - t / TIME_UNITS_PER_HOUR);
    check_and_update();
}

void InspireUpdateTimeData::check_and_update() {
    if (current_time_ >= 0.0 || !period_valid()) return;
    current_update_time = Random::randf_range(cool_down_time, update_time);
    set_current_time(current_update_time);
    // Does not stop the countdown, since consume_time() here never reads it. Cleared before the
    // signal, so a listener can set it again.
    enabled = false;
    emit_signal("trigger_inspire");
}

void InspireUpdateTimeData::bind_members(ClassBinder& b) {
    b.property("cool_down_time", &InspireUpdateTimeData::cool_down_time);
    b.property("current_update_time", &InspireUpdateTimeData::current_update_time, PROPERTY_SETTABLE | PROPERTY_SAVED);
    b.signal("trigger_inspire");
}

REGISTER_CLASS(InspireUpdateTimeData);
