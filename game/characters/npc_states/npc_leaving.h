// A visitor walking to its street end; at the end, or when its time is up, it is gone.
#pragma once

#include "game/characters/npc_states/npc_visitor_walk.h"

class NPCLeaving : public NPCVisitorWalk {
    OBJ_CLASS(NPCLeaving, NPCVisitorWalk)

public:
    void change_state() override;
    static void bind_members(ClassBinder&) {}

protected:
    void aim() override;
};
