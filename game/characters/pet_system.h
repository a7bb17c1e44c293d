// The player's pets: ages them as game time passes.
#pragma once

#include "engine/scene/node.h"

class PetSystem : public Node {
    OBJ_CLASS(PetSystem, Node)

public:
    Array pets;  // pet nodes

    // Ages every pet by time units (pets that answer pet_consume_time themselves).
    void pet_consume_time(double time);

    void _ready() override;
    static void bind_members(ClassBinder& b);
};
