// A pet walks (or, at run speed, runs) to a random point of the home's walkable regions; on
// arrival it picks a random state.
#pragma once

#include "game/characters/pet_states/pet_state1.h"

class PetWalk1 : public PetState1 {
    OBJ_CLASS(PetWalk1, PetState1)

public:
    // The body's walking speed; runs set Pet1::RUN_SPEED.
    double walk_speed;

    PetWalk1();
    void enter(const Dictionary& context = Dictionary()) override;
    void update(double delta) override;
    void physics_update(double delta) override;

    static void bind_members(ClassBinder& b);

protected:
    bool arrived() const;
};
