// A visitor at the visited piece: says a shopping line; leaving it counts one customer visit.
#pragma once

#include "game/characters/npc_states/npc_state1.h"

class NPCShopping : public NPCState1 {
    OBJ_CLASS(NPCShopping, NPCState1)

public:
    void enter(const Dictionary& context = Dictionary()) override;
    void exit() override;
    static void bind_members(ClassBinder&) {}
};
