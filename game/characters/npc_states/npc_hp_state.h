// A house-party state of an NPC: when it ends it moves on to a random other party state.
#pragma once

#include "game/characters/npc_states/npc_state1.h"

class NPCHPState : public NPCState1 {
    OBJ_CLASS(NPCHPState, NPCState1)

public:
    void change_state() override;
    static void bind_members(ClassBinder&) {}
};
