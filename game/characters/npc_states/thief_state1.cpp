/*
 * Sends the end of a thief state to the machine's random pick instead of next_state.
 */
#include "game/characters/npc_states/thief_state1.h"

#include "game/characters/npc_state_machine1.h"

void ThiefState1::change_state() {
    if (NPCStateMachine1* m = machine()) m->change_thief_state();
}

REGISTER_CLASS(ThiefState1);
