/*
 * Registers child states by name, then runs one at a time. A change finds the target, asks the
 * virtual check, leaves the old state and enters the new one with the shared context; the frame
 * callbacks go to whichever state is current. init() has to run first, since a lookup finds
 * nothing until it has filled the table.
 */
#include "game/simulation/states/state_machine.h"

#include "game/simulation/services/logger.h"
#include "game/simulation/utils/random_utils.h"

void StateMachine::init() {
    for (Node* child : get_children()) {
        State* s = dynamic_cast<State*>(child);
        if (!s) continue;
        s->set_state_machine(this);
        state[s->get_name()] = Variant(s);
    }
    if (State* initial = initial_state.get()) {
        // The initial state gets an empty context, not state_context, and becomes current only
        // after its enter() returns.
        initial->enter(Dictionary());
        current_state_ = WeakRef<State>(initial);
    }
}

bool StateMachine::validate_state_change(const String& new_state_name) {
    (void)new_state_name;
    return true;
}

State* StateMachine::get_state(const String& name) const {
    const Variant* v = state.getptr(name);
    return v ? dynamic_cast<State*>(v->as_object()) : nullptr;
}

void StateMachine::change_state(const String& new_state_name) {
    State* current = current_state_.get();
    if (current && current->get_name() == new_state_name) return;
    State* next = get_state(new_state_name);
    if (!next) {
        Logger::error("State not found" + new_state_name);
        return;
    }
    // Asked after the lookup but before exit(), so a refusal leaves the current state running.
    if (!validate_state_change(new_state_name)) return;
    if (current) current->exit();
    // The new state becomes current before its enter() runs, so a change requested inside enter()
    // exits the new state rather than the old one a second time.
    current_state_ = WeakRef<State>(next);
    next->enter(state_context);
}

void StateMachine::change_state_with_context(const String& new_state_name, const Dictionary& context) {
    // Stored before the change, so the entered state receives it; it stays stored even if the
    // change does nothing.
    state_context = context;
    change_state(new_state_name);
}

void StateMachine::change_to_random_other(const Array& names) {
    State* current = current_state_.get();
    // With walk current, [idle, walk, run] leaves [idle, run]; with no current state every name
    // stays, and a name listed twice stays twice.
    Array left;
    for (const Variant& name : names)
        if (!current || name.to_string() != current->get_name()) left.push_back(name);
    if (!left.empty()) change_state(RandomUtils::pick_one(left).to_string());
}

void StateMachine::_process(double delta) {
    if (State* s = current_state_.get()) s->update(delta);
}

void StateMachine::_physics_process(double delta) {
    if (State* s = current_state_.get()) s->physics_update(delta);
}

void StateMachine::bind_members(ClassBinder& b) {
    b.property("state", &StateMachine::state, PROPERTY_NONE);
    b.property("state_context", &StateMachine::state_context, PROPERTY_NONE);
    b.property("current_state", &StateMachine::get_current_state);
    b.method("init", &StateMachine::init);
    b.method("validate_state_change", &StateMachine::validate_state_change);
    b.method("change_state", &StateMachine::change_state);
    b.method("change_state_with_context", &StateMachine::change_state_with_context);
}

REGISTER_CLASS(StateMachine);
