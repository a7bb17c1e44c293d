// On a date outside: the date scene's background and animation, with a random date animation
// every na_cool_down to na_update_time time units.
#pragma once

#include "game/characters/character_state.h"

class DateState : public CharacterState {
    OBJ_CLASS(DateState, CharacterState)

public:
    Array date_ani_list{"Date", "Idle"};
    double na_cool_down = 5.0, na_update_time = 10.0, na_current_time = 5.0;  // time units

    void enter(const Dictionary& context = Dictionary()) override;
    void exit() override;
    void consume_time(double time) override;

    static void bind_members(ClassBinder& b);
};
