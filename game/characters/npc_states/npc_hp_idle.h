// A guest standing about at a house party; a lover offers its actions meanwhile.
#pragma once

#include "game/characters/npc_states/npc_hp_state.h"

class NPCHPIdle : public NPCHPState {
    OBJ_CLASS(NPCHPIdle, NPCHPState)

public:
    void enter(const Dictionary& context = Dictionary()) override;
    void exit() override;
    static void bind_members(ClassBinder&) {}
};
