/*
 * Keeps a list of the states a pet may drift between and uses it both to pick the next one and to
 * decide whether hunger may interrupt. char_init must run first, for until then the list is empty.
 */
#include "game/characters/pet_state_machine1.h"

#include "game/characters/pet_states/pet_state1.h"

REGISTER_CLASS(PetStateMachine1);

void PetStateMachine1::char_init(Node* body, SkeletonSprite* sprite) {
    // Started afresh, so a second call does not list a state twice. Children added later are not
    // picked until char_init runs again.
    random_states = Array();
    for (Node* child : get_children())
        if (auto* s = object_cast<PetState1>(child); s && s->is_random_state) random_states.push_back(s->get_name());
    CharacterStateMachine::char_init(body, sprite);
}

void PetStateMachine1::change_random_state() { change_to_random_other(random_states); }

bool PetStateMachine1::is_in_random_state() const {
    State* current = get_current_state();
    return current && random_states.has(current->get_name());
}

void PetStateMachine1::change_starve_state(bool starving) {
    State* current = get_current_state();
    // A state outside the list, such as the two outdoor ones by default, is not interrupted by
    // hunger.
    if (starving && is_in_random_state())
        change_state(starve_state);
    else if (!starving && current && current->get_name() == starve_state)
        change_random_state();
}

void PetStateMachine1::bind_members(ClassBinder& b) {
    b.property("starve_state", &PetStateMachine1::starve_state);
    b.property("random_states", &PetStateMachine1::random_states, PROPERTY_NONE);
    b.method("change_random_state", &PetStateMachine1::change_random_state);
    b.method("change_starve_state", &PetStateMachine1::change_starve_state);
}
