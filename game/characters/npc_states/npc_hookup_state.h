// A lover in bed with the player: its body is hidden until the state ends.
#pragma once

#include "game/characters/npc_states/npc_state1.h"

class NPCHookupState : public NPCState1 {
    OBJ_CLASS(NPCHookupState, NPCState1)

public:
    void enter(const Dictionary& context = Dictionary()) override;
    void exit() override;
    static void bind_members(ClassBinder&) {}
};
