/*
 * Switches the thief's second state machine to the stealing overlay on entry and back to idle on
 * exit. The pets stay hostile after this state; ThiefLeaving and ThiefDefeated calm them.
 */
#include "game/characters/npc_states/npc_stealing.h"

#include "game/characters/npc_states/thief_pets.h"
#include "game/characters/npc_thief.h"
#include "game/characters/sub_state_machine1.h"

namespace {
// Null for a body that is no thief; the callers then skip the overlay.
SubStateMachine1* overlay_of(Node* body) {
    auto* thief = object_cast<NPCThief>(body);
    return thief ? thief->sub_statemachine() : nullptr;
}
}  // namespace

void NPCStealing::enter(const Dictionary& context) {
    NPCState1::enter(context);
    if (SubStateMachine1* sub = overlay_of(get_body())) sub->change_state(OVERLAY);
    thief_pets::make_hostile();
}

void NPCStealing::exit() {
    NPCState1::exit();
    if (SubStateMachine1* sub = overlay_of(get_body())) sub->change_state(OVERLAY_OFF);
}

REGISTER_CLASS(NPCStealing);
