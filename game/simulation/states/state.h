// One state of a state machine (the player's activities, NPC and pet behaviour, emotes, the
// weather): entered with a context, left, and updated every frame while current.
#pragma once

#include "engine/scene/node.h"

class StateMachine;

class State : public Node {
    OBJ_CLASS(State, Node)

public:
    // The owning machine, set by its init(); null before that or once the machine is gone.
    StateMachine* get_state_machine() const { return state_machine_.get(); }
    void set_state_machine(StateMachine* machine) { state_machine_ = WeakRef<StateMachine>(machine); }
    // True from enter() until exit().
    bool is_active = false;

    // Subclasses call the base enter/exit and add their behaviour.
    virtual void enter(const Dictionary& context = Dictionary()) {
        (void)context;
        is_active = true;
    }
    virtual void exit() { is_active = false; }
    virtual void update(double delta) { (void)delta; }
    virtual void physics_update(double delta) { (void)delta; }

    static void bind_members(ClassBinder& b);

private:
    WeakRef<StateMachine> state_machine_;
};
