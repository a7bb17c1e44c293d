// A company walker standing still for a random time between min_think_time and max_think_time
// seconds, then moving on to its next state.
#pragma once

#include "game/characters/npc_states/npc_state1.h"

class EmployeeThinking : public NPCState1 {
    OBJ_CLASS(EmployeeThinking, NPCState1)

public:
    double min_think_time = 0.0;
    double max_think_time = 0.0;

    void enter(const Dictionary& context = Dictionary()) override;
    static void bind_members(ClassBinder& b);
};
