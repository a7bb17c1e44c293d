// A guest chatting with the player at a house party.
#pragma once

#include "game/characters/npc_states/npc_hp_state.h"

class NPCHPChat : public NPCHPState {
    OBJ_CLASS(NPCHPChat, NPCHPState)

public:
    void enter(const Dictionary& context = Dictionary()) override;
    static void bind_members(ClassBinder&) {}
};
