// "hostile": a pet barking at a thief: its animation and, every sfx_update_time seconds, its
// barking sound from the pet's sound library. The first bark comes SFX_FIRST_DELAY seconds
// after the pet was made; the countdown is not reset on entering.
#pragma once

#include "game/characters/pet_states/pet_state1.h"

class PetHostile : public PetState1 {
    OBJ_CLASS(PetHostile, PetState1)

public:
    static constexpr double SFX_FIRST_DELAY = 0.5;

    String sfx_name;
    double sfx_update_time = 3.0;
    double sfx_countdown = SFX_FIRST_DELAY;

    void update(double delta) override;
    void exit() override;

    static void bind_members(ClassBinder& b);
};
