/*
 * Aims the shared visitor walk at the body's visit target; the base does the walking.
 */
#include "game/characters/npc_states/npc_go_shopping.h"

#include "game/characters/non_player_character.h"

void NPCGoShopping::aim() {
    if (NonPlayerCharacter* body = npc()) body->set_visit_target();
}

REGISTER_CLASS(NPCGoShopping);
