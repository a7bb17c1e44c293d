// Watches a committed player's dates for infidelity as game time passes.
#pragma once

#include "engine/scene/node.h"

class InfidelitySystem : public Node {
    OBJ_CLASS(InfidelitySystem, Node)

public:
    double elapsed = 0.0;  // time units counted so far

    // Advances the infidelity check by time units.
    void check_infidelty(double time);

    void _ready() override;
    static void bind_members(ClassBinder& b);
};
