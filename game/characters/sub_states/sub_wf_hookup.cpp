/*
 * Raises the player's ready flag, then checks the lover's flag on each physics step and changes
 * state once that is set too.
 */
#include "game/characters/sub_states/sub_wf_hookup.h"

#include "game/characters/player.h"

REGISTER_CLASS(SubWfHookup);

namespace {

bool lover_ready(Player* p) {
    Node2D* lover = p ? p->cache_interact_npc.get() : nullptr;
    return lover && lover->get("is_ready_for_hookup").to_bool();
}

}  // namespace

void SubWfHookup::enter(const Dictionary& context) {
    SubState1::enter(context);
    if (Player* p = player()) p->is_ready_for_hookup = true;
}

void SubWfHookup::physics_update(double) {
    if (!is_active || !lover_ready(player())) return;
    if (StateMachine* sm = get_state_machine()) sm->change_state(NEXT);
}

void SubWfHookup::exit() {
    SubState1::exit();
    // A ready lover means the hookup follows, so the flag stays up for it.
    if (Player* p = player(); p && !lover_ready(p)) p->is_ready_for_hookup = false;
}
