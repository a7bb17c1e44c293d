// The state machine of an NPC body: its NPCState1 children get the body and its sprite, and a
// house-party or thief state that ends picks a random sibling from its list.
#pragma once

#include "game/characters/character_state_machine.h"

class NPCStateMachine1 : public CharacterStateMachine {
    OBJ_CLASS(NPCStateMachine1, CharacterStateMachine)

public:
    // House-party states among which change_hp_state picks.
    Array npc_hp_actions;
    // The thief's states among which change_thief_state picks.
    Array thief_actions;

    // Gives every NPC state the machine, body and sprite, then starts as a character machine.
    void char_init(Node* body, SkeletonSprite* sprite) override;
    // A uniform pick among npc_hp_actions without the current state; nothing when none remains.
    void change_hp_state();
    // The same among thief_actions.
    void change_thief_state();

    static void bind_members(ClassBinder& b);
};
