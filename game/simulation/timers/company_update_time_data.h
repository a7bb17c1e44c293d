// The company's business cycle: runs one cycle once enabled, then stops; while running it hands
// every tick's length to the company panel.
#pragma once

#include "game/simulation/timers/update_time_data.h"

class CompanyUpdateTimeData : public UpdateTimeData {
    OBJ_CLASS(CompanyUpdateTimeData, UpdateTimeData)

public:
    void consume_time(double t) override;
    void check_and_update() override;
    static void bind_members(ClassBinder& b);
};
