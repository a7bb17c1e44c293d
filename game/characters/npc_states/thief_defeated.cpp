/*
 * Calms the pets, then starts the state through the common entry.
 */
#include "game/characters/npc_states/thief_defeated.h"

#include "game/characters/npc_states/thief_pets.h"

void ThiefDefeated::enter(const Dictionary& context) {
    thief_pets::calm();
    NPCState1::enter(context);
}

REGISTER_CLASS(ThiefDefeated);
