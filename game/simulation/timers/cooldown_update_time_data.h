// An activity cooldown (walking the pets, working out): started by the activity, it ends when
// less than one game hour is left and then waits for the next start.
#pragma once

#include "game/simulation/timers/update_time_data.h"

class CooldownUpdateTimeData : public UpdateTimeData {
    OBJ_CLASS(CooldownUpdateTimeData, UpdateTimeData)

public:
    void start_cool_down();
    void check_and_update() override;
    void load_save_data(const Dictionary& data);

    void _ready() override;
    static void bind_members(ClassBinder& b);
};
