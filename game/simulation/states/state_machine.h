// The generic state machine under the player's, NPCs', pets', emotes' and weather states: its
// states are its child nodes, found by node name; a context given with a change stays in force
// for every later change until replaced.
#pragma once

#include "engine/scene/node.h"
#include "game/simulation/states/state.h"

class StateMachine : public Node {
    OBJ_CLASS(StateMachine, Node)

public:
    // The state entered by init(), chosen when the machine is built.
    WeakRef<State> initial_state;
    // The active state, or null.
    State* get_current_state() const { return current_state_.get(); }
    // State node name -> State, filled by init().
    Dictionary state;
    // Handed to every state that is entered.
    Dictionary state_context;

    // Registers every child State under its name and enters the initial state, if set.
    // Nothing calls it automatically; the owner calls it once its states are ready.
    virtual void init();
    // Whether a change to new_state_name may happen; the base always allows it.
    virtual bool validate_state_change(const String& new_state_name);
    // Leaves the current state and enters the named one with state_context; a change to the
    // current state's own name does nothing.
    virtual void change_state(const String& new_state_name);
    // Replaces state_context, then change_state.
    virtual void change_state_with_context(const String& new_state_name, const Dictionary& context);

    // Changes to a uniformly picked name of names other than the current state's; nothing when
    // none remains.
    void change_to_random_other(const Array& names);

    // The registered state of that name, or null.
    State* get_state(const String& name) const;

    void _process(double delta) override;
    void _physics_process(double delta) override;

    static void bind_members(ClassBinder& b);

protected:
    void set_current_state(State* s) { current_state_ = WeakRef<State>(s); }

private:
    WeakRef<State> current_state_;
};
