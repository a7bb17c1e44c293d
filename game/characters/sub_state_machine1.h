// A body's second state machine, running beside its activity machine on the same sprite: the
// player's moves inside a house party, the thief's stealing overlay. It announces nothing.
#pragma once

#include "game/simulation/states/state_machine.h"

class SkeletonSprite;

class SubStateMachine1 : public StateMachine {
    OBJ_CLASS(SubStateMachine1, StateMachine)

public:
    // Party sub-states to pick from at random.
    Array sub_party_state_list;

    // Gives every sub-state the machine, body and sprite, then enters the initial state.
    void char_init(Node* body, SkeletonSprite* sprite);
    // A uniform pick among sub_party_state_list without the current state; nothing when none
    // remains.
    void change_random_subparty_state();

    // The player's sub-state machine: "idle", "move" and the party sub-states.
    static SubStateMachine1* create_player_party();

    static void bind_members(ClassBinder& b);
};
