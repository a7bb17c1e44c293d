// A state of the thief: when it ends it moves on to a random other thief state.
#pragma once

#include "game/characters/npc_states/npc_state1.h"

class ThiefState1 : public NPCState1 {
    OBJ_CLASS(ThiefState1, NPCState1)

public:
    void change_state() override;
    static void bind_members(ClassBinder&) {}
};
