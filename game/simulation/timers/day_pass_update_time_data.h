// The one-time day-pass gift: after its period the player receives 800 gold once.
#pragma once

#include "game/simulation/timers/update_time_data.h"

class DayPassUpdateTimeData : public UpdateTimeData {
    OBJ_CLASS(DayPassUpdateTimeData, UpdateTimeData)

public:
    static constexpr int64_t REWARD_GOLD = 800;

    void check_and_update() override;

    static void bind_members(ClassBinder& b);
};
