/*
 * Gives the player the chat sound and an extra skin on entry, and on exit stops the sound, takes
 * the skin off and returns to the home camera. An empty sfx_name starts no sound.
 */
#include "game/characters/player_states/chat_state.h"

#include "game/characters/player_state_machine.h"
#include "game/characters/player_states/activity_steps.h"
#include "game/simulation/states/state_machine.h"

using namespace activity_steps;

void ChatState::enter(const Dictionary& context) {
    CharacterState::enter(context);
    if (!sfx_name.empty()) play_player_sfx(player(), sfx_name);
    dress_with(player(), "Shouji_1");
}

void ChatState::exit() {
    CharacterState::exit();
    stop_player_sfx(player());
    undress(player());
    reset_camera();
}

void ChatState::bind_members(ClassBinder& b) { b.property("sfx_name", &ChatState::sfx_name); }

REGISTER_CLASS(ChatState);
REGISTER_PLAYER_STATE("chat", ChatState);
