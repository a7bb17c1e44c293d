// A pet's state machine: its states are child nodes named in lower case; the random ones (those
// whose is_random_state is set) are what the pet drifts between when a state ends by itself.
#pragma once

#include "game/characters/character_state_machine.h"

class PetStateMachine1 : public CharacterStateMachine {
    OBJ_CLASS(PetStateMachine1, CharacterStateMachine)

public:
    static constexpr const char* IDLE = "idle";
    static constexpr const char* STARVING = "starving";
    static constexpr const char* HOSTILE = "hostile";
    static constexpr const char* GO_OUTSIDE = "pet_go_outside";
    static constexpr const char* OUTSIDE_WALK = "pet_outside_walk";

    String starve_state = STARVING;
    // Names of the random states, collected by char_init.
    Array random_states;

    // Collects the random states, then the character machine's start.
    void char_init(Node* body, SkeletonSprite* sprite) override;
    // A random state other than the current one, each with the same chance.
    void change_random_state();
    // true: from a random state into starve_state; false: out of starve_state into a random one.
    void change_starve_state(bool starving);
    bool is_in_random_state() const;

    static void bind_members(ClassBinder& b);
};
