// What a visitor's two moving states share: each physics step it walks straight to its target,
// running (run_ani at run_speed) while it rains on it, and arriving ends the state.
#pragma once

#include "game/characters/npc_states/npc_state1.h"

class NPCVisitorWalk : public NPCState1 {
    OBJ_CLASS(NPCVisitorWalk, NPCState1)

public:
    String run_ani = "Run";
    double run_speed = 12000.0;

    void enter(const Dictionary& context = Dictionary()) override;
    void physics_update(double delta) override;
    static void bind_members(ClassBinder& b);

protected:
    // Sets the body's target on entry.
    virtual void aim() {}
    // The target is reached.
    virtual void arrive() { change_state(); }

private:
    bool running_ = false;
};
