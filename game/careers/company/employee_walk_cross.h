// A company walker walking to its far waypoint: one navigation step per physics frame until it
// arrives, then on to its next state (or when its duration runs out, whichever comes first).
#pragma once

#include "game/characters/npc_states/npc_state1.h"

class EmployeeWalkCross : public NPCState1 {
    OBJ_CLASS(EmployeeWalkCross, NPCState1)

public:
    void enter(const Dictionary& context = Dictionary()) override;
    void physics_update(double delta) override;
    static void bind_members(ClassBinder& b);
};
