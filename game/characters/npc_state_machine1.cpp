/*
 * Hands each NPC state child its machine, body and sprite, and turns the end of a party or thief
 * state into a random change within that state's own list.
 */
#include "game/characters/npc_state_machine1.h"

#include "game/characters/npc_states/npc_state1.h"

void NPCStateMachine1::char_init(Node* body, SkeletonSprite* sprite) {
    for (Node* child : get_children())
        if (auto* s = object_cast<NPCState1>(child)) s->init(this, body, sprite);
    // Comes after the loop: a state entered before its init would have no body or sprite to act
    // on.
    CharacterStateMachine::char_init(body, sprite);
}

void NPCStateMachine1::change_hp_state() { change_to_random_other(npc_hp_actions); }

void NPCStateMachine1::change_thief_state() { change_to_random_other(thief_actions); }

void NPCStateMachine1::bind_members(ClassBinder& b) {
    b.property("npc_hp_actions", &NPCStateMachine1::npc_hp_actions);
    b.property("thief_actions", &NPCStateMachine1::thief_actions);
    b.method("change_hp_state", &NPCStateMachine1::change_hp_state);
    b.method("change_thief_state", &NPCStateMachine1::change_thief_state);
}

REGISTER_CLASS(NPCStateMachine1);
