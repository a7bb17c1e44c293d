/*
 * Gives the pet states their shared cycle: enter queues the animation and zeroes the clock, update
 * counts up and asks the machine for another state. Derived states call both and add their own
 * work.
 */
#include "game/characters/pet_states/pet_state1.h"

#include "game/characters/pet1.h"
#include "game/characters/pet_state_machine1.h"

REGISTER_CLASS(PetState1);

// Null when the body is not a Pet1, so callers test the result.
Pet1* PetState1::pet() const { return object_cast<Pet1>(get_body()); }

PetStateMachine1* PetState1::pet_machine() const { return object_cast<PetStateMachine1>(get_state_machine()); }

void PetState1::enter(const Dictionary& context) {
    // A pet has no needs or outside scene: only the animation, queued after a short pause.
    State::enter(context);
    cache_context = context;
    SkeletonSprite* sprite = get_animations();
    if (sprite && !animation_name.empty() && !is_animation_not_exist) {
        sprite->set_empty_animation(0, ANIMATION_DELAY);
        sprite->add_animation(animation_name, true, ANIMATION_DELAY, 0);
    }
    // The clock is reset here and not when it runs out, so each visit gets the full duration.
    state_time = 0.0;
}

void PetState1::update(double delta) {
    if (!is_active || !timed_change) return;
    state_time += delta;
    // Strictly greater: with a duration of 1.0 and steps of 0.25, the fourth step reaches 1.0 and
    // the fifth ends the state.
    if (state_time > state_duration)
        if (PetStateMachine1* sm = pet_machine()) sm->change_random_state();
}

void PetState1::bind_members(ClassBinder& b) {
    b.property("state_duration", &PetState1::state_duration);
    b.property("state_time", &PetState1::state_time, PROPERTY_NONE);
    b.property("is_random_state", &PetState1::is_random_state);
    b.property("timed_change", &PetState1::timed_change);
}
