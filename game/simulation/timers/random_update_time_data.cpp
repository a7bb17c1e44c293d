/*
 * Replaces the base wrap with a random new period and emits the configured signal once per expiry,
 * however far the step overshot.
 */
#include "game/simulation/timers/random_update_time_data.h"

#include "engine/core/random.h"

void RandomUpdateTimeData::check_and_update() {
    if (current_time_ >= 0.0 || !period_valid()) return;
    // The overdraft is dropped: a fresh period starts.
    set_current_time(Random::randf_range(cool_down_time, update_time));
    emit_signal(period_signal);
}

void RandomUpdateTimeData::bind_members(ClassBinder& b) {
    b.property("cool_down_time", &RandomUpdateTimeData::cool_down_time);
    b.property("period_signal", &RandomUpdateTimeData::period_signal);
    // Declared here because period_signal may name it; update_event is declared by the base.
    b.signal("spawn_npc");
}

REGISTER_CLASS(RandomUpdateTimeData);
