/*
 * Sends the player outside in the "Set/yaling" skin, starts the workout cooldown and sends the
 * task text; leaving brings them home, resets the camera and undresses them.
 */
#include "game/characters/player_states/workout_state.h"

#include "game/characters/player.h"
#include "game/characters/player_state_machine.h"
#include "game/characters/player_states/activity_scenes.h"
#include "game/characters/player_states/activity_steps.h"
#include "game/simulation/states/state_machine.h"

using namespace activity_steps;

WorkoutState::WorkoutState() { outside_world_scene = GYM_SCENE; }

void WorkoutState::enter(const Dictionary& context) {
    CharacterState::enter(context);
    Player* p = player();
    go_outside(p);
    dress_with(p, "Set/yaling");
    start_cooldown("workout_cooldown_time1");
    // workout_time is a count here, not a duration. A context holding "load_data" doesn't raise
    // it, so only a new workout is counted.
    if (p && !context.has("load_data")) p->workout_time += 1;
    send_task_text("TASK_TEXT_DESC_5");
}

void WorkoutState::exit() {
    CharacterState::exit();
    come_home(player());
    reset_camera();
    undress(player());
}

void WorkoutState::bind_members(ClassBinder&) {}

REGISTER_CLASS(WorkoutState);
REGISTER_PLAYER_STATE("workout", WorkoutState);
