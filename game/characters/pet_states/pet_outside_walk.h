// "pet_outside_walk": the pet is out with the player, under the outside spawn point at a random
// offset from it, until the walk ends; leaving brings it home to the home spawn point.
#pragma once

#include "game/characters/pet_states/pet_state1.h"

class PetOutsideWalk : public PetState1 {
    OBJ_CLASS(PetOutsideWalk, PetState1)

public:
    // Across (x) and down (y), both ways.
    Vector2 random_offset{50, 10};

    PetOutsideWalk();
    void enter(const Dictionary& context = Dictionary()) override;
    void exit() override;

    static void bind_members(ClassBinder& b);
};
