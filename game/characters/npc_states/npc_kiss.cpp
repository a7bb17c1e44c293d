/*
 * Turns the body with flip_character(1) once the common entry has started the animation.
 */
#include "game/characters/npc_states/npc_kiss.h"

#include "game/characters/non_player_character.h"

void NPCKiss::enter(const Dictionary& context) {
    NPCState1::enter(context);
    if (NonPlayerCharacter* body = npc()) body->flip_character(1);
}

REGISTER_CLASS(NPCKiss);
