/*
 * Marks the player dead and plays the state's animation once. A context with skip_ani set to true
 * leaves out the animation but still sets the flag, and exit does not clear it.
 */
#include "game/characters/player_states/die_state.h"

#include "game/characters/player.h"
#include "game/characters/player_state_machine.h"
#include "game/characters/player_states/activity_steps.h"
#include "game/simulation/states/state_machine.h"

using namespace activity_steps;

void DieState::enter(const Dictionary& context) {
    CharacterState::enter(context);
    if (Player* p = player()) p->is_player_dead = true;
    // The fall plays once and stays down.
    if (!context.get("skip_ani", false).to_bool()) play_once(*this, animation_name);
}

void DieState::exit() { CharacterState::exit(); }

void DieState::bind_members(ClassBinder&) {}

REGISTER_CLASS(DieState);
REGISTER_PLAYER_STATE("die", DieState);
