/*
 * Puts the player in the "Man_lookbook" skin after the base state's enter; leaving runs the base
 * exit first, then takes the outfit off and resets the camera.
 */
#include "game/characters/player_states/reading_state.h"

#include "game/characters/player_state_machine.h"
#include "game/characters/player_states/activity_steps.h"
#include "game/simulation/states/state_machine.h"

using namespace activity_steps;

void ReadingState::enter(const Dictionary& context) {
    CharacterState::enter(context);
    dress_with(player(), "Man_lookbook");
}

void ReadingState::exit() {
    CharacterState::exit();
    undress(player());
    reset_camera();
}

void ReadingState::bind_members(ClassBinder&) {}

REGISTER_CLASS(ReadingState);
REGISTER_PLAYER_STATE("reading", ReadingState);
