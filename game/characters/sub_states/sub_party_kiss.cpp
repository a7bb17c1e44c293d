/*
 * Turns the player first, then runs the shared party entry, and starts the lover's kiss last.
 */
#include "game/characters/sub_states/sub_party_kiss.h"

#include "game/characters/player.h"

REGISTER_CLASS(SubPartyKiss);

void SubPartyKiss::enter(const Dictionary& context) {
    if (Player* p = player()) p->flip_character(1);
    SubPartyState::enter(context);
    if (Player* p = player()) p->make_npc_kiss();
}
