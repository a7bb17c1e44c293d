/*
 * Aims the visitor walk at the exit and removes the body when the state ends.
 */
#include "game/characters/npc_states/npc_leaving.h"

#include "game/characters/non_player_character.h"

void NPCLeaving::aim() {
    if (NonPlayerCharacter* body = npc()) body->set_exit_target();
}

void NPCLeaving::change_state() {
    // Deletion is deferred, so the step that called this can still finish.
    if (Node* body = get_body()) body->queue_free();
}

REGISTER_CLASS(NPCLeaving);
