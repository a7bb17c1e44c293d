// The thief creeping to a random reachable point of the house.
#pragma once

#include "game/characters/npc_states/thief_state1.h"

class NPCSneaking : public ThiefState1 {
    OBJ_CLASS(NPCSneaking, ThiefState1)

public:
    void enter(const Dictionary& context = Dictionary()) override;
    void physics_update(double delta) override;
    static void bind_members(ClassBinder&) {}
};
