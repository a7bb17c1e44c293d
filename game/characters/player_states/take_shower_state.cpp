/*
 * Entering starts the sound, sets up the two animations and then puts on the bathing skin; leaving
 * stops the sound, undresses the player and resets the camera. The sound, which is empty and so
 * silent by default, and both animation names are bound properties.
 */
#include "game/characters/player_states/take_shower_state.h"

#include "engine/runtime/skeleton_sprite.h"
#include "game/characters/player.h"
#include "game/characters/player_state_machine.h"
#include "game/characters/player_states/activity_steps.h"
#include "game/simulation/states/state_machine.h"

using namespace activity_steps;

void TakeShowerState::enter(const Dictionary& context) {
    CharacterState::enter(context);
    Player* p = player();
    if (!sfx_name.empty()) play_player_sfx(p, sfx_name);
    SkeletonSprite* sprite = get_animations();
    if (sprite && !is_animation_not_exist) {
        // Track 0 is emptied first so that no earlier animation runs on into the shower. The loop
        // is added behind the start animation; if the skeleton lacks begin_ani, the loop comes
        // alone.
        sprite->clear_track(0);
        if (sprite->has_animation(begin_ani)) sprite->set_animation(begin_ani, false, 0);
        if (sprite->has_animation(loop_ani)) sprite->add_animation(loop_ani, true, 0.0, 0);
    }
    dress_with(p, "Bathing");
}

void TakeShowerState::exit() {
    CharacterState::exit();
    stop_player_sfx(player());
    undress(player());
    reset_camera();
}

void TakeShowerState::bind_members(ClassBinder& b) {
    b.property("sfx_name", &TakeShowerState::sfx_name);
    b.property("begin_ani", &TakeShowerState::begin_ani);
    b.property("loop_ani", &TakeShowerState::loop_ani);
}

REGISTER_CLASS(TakeShowerState);
REGISTER_PLAYER_STATE("take_shower", TakeShowerState);
