// A visitor standing about: it may complain about the player's name, then goes shopping at the
// visited piece (by chance) or leaves.
#pragma once

#include "game/characters/npc_states/npc_state1.h"

class NPCIdle : public NPCState1 {
    OBJ_CLASS(NPCIdle, NPCState1)

public:
    static constexpr const char* GO_SHOPPING = "npc_go_shopping";
    static constexpr const char* LEAVING = "npc_leaving";

    double shopping_chance = 0.5;  // 0 to 1

    void enter(const Dictionary& context = Dictionary()) override;
    void change_state() override;
    static void bind_members(ClassBinder& b);
};
