// The inspiration timer: counts short ticks whether enabled or not, draws a new period at each
// end and asks the player to roll for inspiration.
#pragma once

#include "game/simulation/timers/update_time_data.h"

class InspireUpdateTimeData : public UpdateTimeData {
    OBJ_CLASS(InspireUpdateTimeData, UpdateTimeData)

public:
    double cool_down_time = 20.0;      // hours
    double current_update_time = 0.0;  // the period drawn last
    // Ticks longer than this many time units are not counted.
    static constexpr double MAX_COUNTED_TICK = 10.0;

    void consume_time(double t) override;
    void check_and_update() override;
    static void bind_members(ClassBinder& b);
};
