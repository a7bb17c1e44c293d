/*
 * Calls the body's hp_chat once per entry; timing and the next party state come from the bases.
 */
#include "game/characters/npc_states/npc_hp_chat.h"

#include "game/characters/non_player_character.h"

void NPCHPChat::enter(const Dictionary& context) {
    NPCHPState::enter(context);
    if (NonPlayerCharacter* body = npc()) body->hp_chat();
}

REGISTER_CLASS(NPCHPChat);
