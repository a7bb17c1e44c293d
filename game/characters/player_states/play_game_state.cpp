/*
 * Entering asks the menu's "play_game_button" to run "_open_battle_game", after the base state's
 * own enter; leaving adds nothing to the base state's exit.
 */
#include "game/characters/player_states/play_game_state.h"

#include "game/characters/player_state_machine.h"
#include "game/characters/player_states/activity_steps.h"
#include "game/simulation/states/state_machine.h"

using namespace activity_steps;

void PlayGameState::enter(const Dictionary& context) {
    CharacterState::enter(context);
    call_if(menu_field("play_game_button"), "_open_battle_game");
}

void PlayGameState::exit() { CharacterState::exit(); }

void PlayGameState::bind_members(ClassBinder&) {}

REGISTER_CLASS(PlayGameState);
REGISTER_PLAYER_STATE("play_game", PlayGameState);
