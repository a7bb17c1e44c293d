/*
 * Sends the end of a party state to the machine's random pick instead of next_state.
 */
#include "game/characters/npc_states/npc_hp_state.h"

#include "game/characters/npc_state_machine1.h"

void NPCHPState::change_state() {
    if (NPCStateMachine1* m = machine()) m->change_hp_state();
}

REGISTER_CLASS(NPCHPState);
