// A guest walking about at a house party: to the context's "end_pos" (then into its "end_state")
// or to a random reachable point. Leaving it removes both keys from the machine's context.
#pragma once

#include "game/characters/npc_states/npc_hp_state.h"

class NPCHPWalk : public NPCHPState {
    OBJ_CLASS(NPCHPWalk, NPCHPState)

public:
    String end_state;

    void enter(const Dictionary& context = Dictionary()) override;
    void physics_update(double delta) override;
    void exit() override;
    static void bind_members(ClassBinder& b);
};
