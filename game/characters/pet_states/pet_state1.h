// One behaviour of a pet (idle, walk, run, starving, ...): plays its looping animation, lasts
// state_duration frame seconds and then hands over to a random state of the pet's machine.
// Also what the idle and starving states are.
#pragma once

#include "game/characters/character_state.h"
#include "game/simulation/states/state_machine.h"

class Pet1;
class PetStateMachine1;

class PetState1 : public CharacterState {
    OBJ_CLASS(PetState1, CharacterState)

public:
    // Seconds the animation waits on track 0 before it starts.
    static constexpr double ANIMATION_DELAY = 0.2;

    double state_duration = 1.0;  // frame seconds
    double state_time = 0.0;
    // Picked when a state ends by itself.
    bool is_random_state = true;
    // Whether the state ends by itself after state_duration.
    bool timed_change = true;

    Pet1* pet() const;
    PetStateMachine1* pet_machine() const;

    void enter(const Dictionary& context = Dictionary()) override;
    void update(double delta) override;

    static void bind_members(ClassBinder& b);
};
