// Counts customer visits: reports how many periods a step spanned, but only while someone
// listens.
#pragma once

#include "game/simulation/timers/update_time_data.h"

class CustomerVisitUpdateTimeData : public UpdateTimeData {
    OBJ_CLASS(CustomerVisitUpdateTimeData, UpdateTimeData)

public:
    void check_and_update() override;
    static void bind_members(ClassBinder& b);
};
