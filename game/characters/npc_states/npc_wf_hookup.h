// A lover waiting at the bed: ready itself, it goes on once the player is ready too.
#pragma once

#include "game/characters/npc_states/npc_state1.h"

class NPCWfHookup : public NPCState1 {
    OBJ_CLASS(NPCWfHookup, NPCState1)

public:
    void enter(const Dictionary& context = Dictionary()) override;
    void physics_update(double delta) override;
    static void bind_members(ClassBinder&) {}
};
