// The player's pets: ages them as game time passes.
#pragma once

#include "engine/scene/node.h"

class PetSystem : public Node {
    OBJ_CLASS(PetSystem, Node)

public:
    Array pets;  // pet nodes

    // Ages every pet by time units (pets that answer pet_consume_time themselves).
    void pet_consume_time(double time);
    // Every pet turns on a thief (change_hostile_state) or calms down (unchange_hostile_state).
    void pet_be_hostail();
    void pet_not_hostail();

    void _ready() override;
    static void bind_members(ClassBinder& b);
};
