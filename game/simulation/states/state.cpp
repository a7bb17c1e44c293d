/*
 * Exposes the state's calls by name; enter has its own wrapper, which turns its first argument
 * into a dictionary.
 */
#include "game/simulation/states/state.h"

#include "game/simulation/states/state_machine.h"

void State::bind_members(ClassBinder& b) {
    b.property("is_active", &State::is_active, PROPERTY_NONE);
    b.method_v("enter", [](Object* o, const Array& args) { static_cast<State*>(o)->enter(args.get(0).as_dict()); });
    b.method("exit", &State::exit);
    b.method("update", &State::update);
    b.method("physics_update", &State::physics_update);
}

REGISTER_CLASS(State);
