// A visitor walking to the piece it visits.
#pragma once

#include "game/characters/npc_states/npc_visitor_walk.h"

class NPCGoShopping : public NPCVisitorWalk {
    OBJ_CLASS(NPCGoShopping, NPCVisitorWalk)

public:
    static void bind_members(ClassBinder&) {}

protected:
    void aim() override;
};
