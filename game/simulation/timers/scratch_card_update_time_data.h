// The scratch-card booth window: each drawn period opens with the booth standing for exist_time
// hours, then the booth is gone until the period ends.
#pragma once

#include "game/simulation/timers/update_time_data.h"

class ScratchCardUpdateTimeData : public UpdateTimeData {
    OBJ_CLASS(ScratchCardUpdateTimeData, UpdateTimeData)

public:
    double exist_time = 0.0;      // hours
    double cool_down_time = 0.0;  // hours
    double current_update_time = 0.0;

    void check_and_update() override;
    static void bind_members(ClassBinder& b);
};
