/*
 * Takes the player to the park, facing right, and starts the "walkpet_cooldown_time1" cooldown;
 * leaving brings them home and tells the pet system to end the walk. The matching "start_walk_pet"
 * call is made by WalkState when the player sets out for the door, not here.
 */
#include "game/characters/player_states/walk_pet_state.h"

#include "game/characters/pet_system.h"
#include "game/characters/player_state_machine.h"
#include "game/characters/player_states/activity_scenes.h"
#include "game/characters/player_states/activity_steps.h"
#include "game/simulation/game_system.h"
#include "game/simulation/states/state_machine.h"

using namespace activity_steps;

WalkPetState::WalkPetState() { outside_world_scene = PARK_SCENE; }

void WalkPetState::enter(const Dictionary& context) {
    CharacterState::enter(context);
    go_outside(player());
    face_right(player());
    start_cooldown("walkpet_cooldown_time1");
}

void WalkPetState::exit() {
    CharacterState::exit();
    come_home(player());
    reset_camera();
    GameSystem* gs = GameSystem::get();
    call_if(gs ? gs->pet_system.get() : nullptr, "end_walk_pet");
}

void WalkPetState::bind_members(ClassBinder&) {}

REGISTER_CLASS(WalkPetState);
REGISTER_PLAYER_STATE("walk_pet", WalkPetState);
