// A lover being kissed: it turns to face the player, who stands on its left.
#pragma once

#include "game/characters/npc_states/npc_state1.h"

class NPCKiss : public NPCState1 {
    OBJ_CLASS(NPCKiss, NPCState1)

public:
    void enter(const Dictionary& context = Dictionary()) override;
    static void bind_members(ClassBinder&) {}
};
