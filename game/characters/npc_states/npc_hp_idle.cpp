/*
 * Pairs unlock_actions on entry with lock_actions on exit, so that the unlocking lasts no longer
 * than the state.
 */
#include "game/characters/npc_states/npc_hp_idle.h"

#include "game/characters/non_player_character.h"

void NPCHPIdle::enter(const Dictionary& context) {
    NPCHPState::enter(context);
    if (NonPlayerCharacter* body = npc()) body->unlock_actions();
}

void NPCHPIdle::exit() {
    NPCHPState::exit();
    if (NonPlayerCharacter* body = npc()) body->lock_actions();
}

REGISTER_CLASS(NPCHPIdle);
