// The player's emote machine ("emo_statemachine"): mood emotes queued by the idle activity play
// one after the other over whatever the player does, then it rests in "idle". Not saved.
#pragma once

#include "game/simulation/states/state_machine.h"

class SkeletonSprite;

class EmoStateMachine : public StateMachine {
    OBJ_CLASS(EmoStateMachine, StateMachine)

public:
    static constexpr const char* IDLE = "idle";

    // Emote names waiting, first in first out.
    Array emo_state_queue;

    // Gives every emote the machine, body and sprite, then enters the initial state.
    void char_init(Node* body, SkeletonSprite* sprite);
    // Queues the emote; while resting in "idle" the next one starts at once.
    void push_emo_state(const String& state_name);
    // Changes to the first queued name (a blank name changes nothing), or to "idle" when none waits.
    void change_next_state();

    // The player's emote machine with its emotes, their animations and sounds.
    static EmoStateMachine* create_player_emotes();

    static void bind_members(ClassBinder& b);
};
