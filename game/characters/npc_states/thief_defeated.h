// The thief caught: the pets calm down before it plays its own animation.
#pragma once

#include "game/characters/npc_states/npc_state1.h"

class ThiefDefeated : public NPCState1 {
    OBJ_CLASS(ThiefDefeated, NPCState1)

public:
    void enter(const Dictionary& context = Dictionary()) override;
    static void bind_members(ClassBinder&) {}
};
