/*
 * Plays a sound on entry, counts frame time while active, and past state_duration asks a
 * SubStateMachine1 for a random change.
 */
#include "game/characters/sub_party_state.h"

#include "game/characters/player.h"
#include "game/characters/sub_state_machine1.h"

REGISTER_CLASS(SubPartyState);

void SubPartyState::enter(const Dictionary& context) {
    SubState1::enter(context);
    if (Player* p = player(); p && !sfx_name.empty()) p->play_sfx(sfx_name);
    state_time = 0.0;
}

void SubPartyState::update(double delta) {
    if (!is_active) return;
    state_time += delta;
    // Reaching the limit exactly is not enough: with 1.0, a total of 1.0 stays.
    if (state_time <= state_duration) return;
    // Reset first, so if no other state can be picked, a full duration passes before the next try.
    state_time = 0.0;
    if (auto* machine = object_cast<SubStateMachine1>(get_state_machine())) machine->change_random_subparty_state();
}

void SubPartyState::bind_members(ClassBinder& b) {
    b.property("state_duration", &SubPartyState::state_duration);
    b.property("sfx_name", &SubPartyState::sfx_name);
    b.property("state_time", &SubPartyState::state_time, PROPERTY_NONE);
}
