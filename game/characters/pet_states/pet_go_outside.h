// "pet_go_outside": the pet runs to the home's door (the home spawn point) and, there, goes out
// ("pet_outside_walk"). Only an outside change ends it otherwise.
#pragma once

#include "game/characters/pet_states/pet_state1.h"

class PetGoOutside : public PetState1 {
    OBJ_CLASS(PetGoOutside, PetState1)

public:
    PetGoOutside();
    void enter(const Dictionary& context = Dictionary()) override;
    void update(double delta) override;
    void physics_update(double delta) override;

    static void bind_members(ClassBinder&) {}
};
