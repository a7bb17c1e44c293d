/*
 * Entering tells the menu's TV panel to play its current channel; leaving tells it that the TV
 * closes and sets state_time_left to zero, so no time is left over if watching ends early.
 */
#include "game/characters/player_states/watch_tv_state.h"

#include "game/characters/player_state_machine.h"
#include "game/characters/player_states/activity_steps.h"
#include "game/simulation/states/state_machine.h"

using namespace activity_steps;

void WatchTvState::enter(const Dictionary& context) {
    CharacterState::enter(context);
    call_if(menu_field("watch_tv_panel"), "play_current_channel");
}

void WatchTvState::exit() {
    CharacterState::exit();
    call_if(menu_field("watch_tv_panel"), "on_close_tv");
    state_time_left = 0.0;
}

void WatchTvState::bind_members(ClassBinder&) {}

REGISTER_CLASS(WatchTvState);
REGISTER_PLAYER_STATE("watch_tv", WatchTvState);
