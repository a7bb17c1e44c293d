/*
 * Raises the body's ready flag on entry and polls the player's flag each physics step.
 */
#include "game/characters/npc_states/npc_wf_hookup.h"

#include "game/characters/non_player_character.h"
#include "game/characters/player.h"

void NPCWfHookup::enter(const Dictionary& context) {
    NPCState1::enter(context);
    if (NonPlayerCharacter* body = npc()) body->is_ready_for_hookup = true;
}

// The base timer runs as well, so state_duration can also end the wait.
void NPCWfHookup::physics_update(double) {
    Player* player = Player::current();
    if (is_active && player && player->is_ready_for_hookup) change_state();
}

REGISTER_CLASS(NPCWfHookup);
