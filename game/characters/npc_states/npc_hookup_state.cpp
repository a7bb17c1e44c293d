/*
 * Brackets the state with the body's do_hookup on entry and end_hookup on exit.
 */
#include "game/characters/npc_states/npc_hookup_state.h"

#include "game/characters/non_player_character.h"

void NPCHookupState::enter(const Dictionary& context) {
    NPCState1::enter(context);
    if (NonPlayerCharacter* body = npc()) body->do_hookup();
}

void NPCHookupState::exit() {
    NPCState1::exit();
    if (NonPlayerCharacter* body = npc()) {
        // NPCWfHookup raises this flag and has no exit of its own to lower it.
        body->is_ready_for_hookup = false;
        body->end_hookup();
    }
}

REGISTER_CLASS(NPCHookupState);
