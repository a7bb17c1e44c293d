/*
 * Compares the time left with the drawn period at every check to tell whether the booth stands or
 * is gone. The signals repeat on each check rather than marking changes, so listeners must accept
 * repeats.
 */
#include "game/simulation/timers/scratch_card_update_time_data.h"

#include "engine/core/random.h"

void ScratchCardUpdateTimeData::check_and_update() {
    if (!period_valid()) return;
    if (current_time_ < 0.0) {
        current_update_time = Random::randf_range(cool_down_time, update_time);
        set_current_time(current_update_time);
        // No signal on the drawing tick; the next check announces the booth.
        return;
    }
    // Time runs down, so the booth comes first: with 48 drawn and exist_time 12 it stands from 48
    // to 36 hours left.
    if (current_time_ < current_update_time - exist_time)
        emit("kill_scratch_shop");
    else
        emit("spawn_scratch_shop");
}

void ScratchCardUpdateTimeData::bind_members(ClassBinder& b) {
    b.property("exist_time", &ScratchCardUpdateTimeData::exist_time);
    b.property("cool_down_time", &ScratchCardUpdateTimeData::cool_down_time);
    b.property("current_update_time", &ScratchCardUpdateTimeData::current_update_time,
               PROPERTY_SETTABLE | PROPERTY_SAVED);
    b.signal("spawn_scratch_shop");
    b.signal("kill_scratch_shop");
}

REGISTER_CLASS(ScratchCardUpdateTimeData);
