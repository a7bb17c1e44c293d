// The autosave timer: requests a save of the current slot at the end of every period.
#pragma once

#include "game/simulation/timers/update_time_data.h"

class AutosaveUpdateTimeData : public UpdateTimeData {
    OBJ_CLASS(AutosaveUpdateTimeData, UpdateTimeData)

public:
    void check_and_update() override;
};
