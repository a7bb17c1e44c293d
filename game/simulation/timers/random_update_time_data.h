// A periodic timer whose every new period is drawn at random between a cooldown and the full
// period (NPC visits, incident rolls). Announces its period end with period_signal.
#pragma once

#include "game/simulation/timers/update_time_data.h"

class RandomUpdateTimeData : public UpdateTimeData {
    OBJ_CLASS(RandomUpdateTimeData, UpdateTimeData)

public:
    double cool_down_time = 0.0;            // hours
    String period_signal = "update_event";  // "spawn_npc" for the visitor timer

    void check_and_update() override;
    static void bind_members(ClassBinder& b);
};
