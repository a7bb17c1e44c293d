/*
 * Takes the player outside, facing right; the constructor has already put the study scene in
 * outside_world_scene. Leaving brings the player home, resets the camera and passes this state to
 * remove_increase_rates, after the base exit.
 */
#include "game/characters/player_states/study_state.h"

#include "game/characters/player_state_machine.h"
#include "game/characters/player_states/activity_steps.h"
#include "game/simulation/states/state_machine.h"
#include "game/simulation/world/world_scene.h"

using namespace activity_steps;

StudyState::StudyState() { outside_world_scene = STUDY_SCENE; }

void StudyState::enter(const Dictionary& context) {
    CharacterState::enter(context);
    go_outside(player());
    face_right(player());
}

void StudyState::exit() {
    CharacterState::exit();
    come_home(player());
    reset_camera();
    remove_increase_rates(*this);
}

void StudyState::bind_members(ClassBinder&) {}

REGISTER_CLASS(StudyState);
REGISTER_PLAYER_STATE("study", StudyState);
