/*
 * Sets up a shift in one of two ways: with "job" in the context, the JobData record supplies skin,
 * animation and background; without it, the self-employed fields supply the last two. Both ways
 * then go outside, if there is a spawn point, and send the task text. exit() brings the player
 * home, restores the wardrobe and removes the rate keys and "job" from the context, so a later
 * self-employed shift isn't taken for the old job.
 */
#include "game/characters/player_states/work_state.h"

#include "game/careers/job_data.h"
#include "game/characters/current_job.h"
#include "game/characters/player.h"
#include "game/characters/player_state_machine.h"
#include "game/characters/player_states/activity_scenes.h"
#include "game/characters/player_states/activity_steps.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/cached_record.h"
#include "game/simulation/states/state_machine.h"

using namespace activity_steps;

WorkState::WorkState() { self_employed_bg = WORK_SCENE; }

void WorkState::enter(const Dictionary& context) {
    CharacterState::enter(context);
    GameSystem* gs = GameSystem::get();
    Player* p = player();
    if (context.has("job")) {
        Ref<JobData> job = cached_record<JobData>(context.get("job").to_string());
        if (job.is_valid()) {
            Node* w = wardrobe();
            const String skin = job->get("player_skin").to_string();
            SkeletonSprite* sprite = player_sprite(p);
            if (w && !skin.empty() && sprite) {
                w->call("update_skin_except_hair", Array{Variant(sprite), Array{skin}});
                // Set only when a work skin was really put on; exit() sets it back to true in
                // either case, after the player's own skin has been updated.
                w->set("can_change_skin", false);
            }
            play_player_animation(p, job->get("player_animation").to_string());
            const String background = job->get("job_background").to_string();
            if (gs && !background.empty()) gs->change_outside_scene(background);
        }
        // Runs even when the job record is invalid, because it looks at the player's current job
        // and not at the record named by the context.
        add_workout_rates();
    } else {
        play_player_animation(p, self_employed_animation);
        if (gs && !self_employed_bg.empty()) gs->change_outside_scene(self_employed_bg);
    }
    if (gs && gs->outside_spawn_point.get()) {
        go_outside(p);
        set_outside_cam("outside_scene_cam");
        face_right(p);
    }
    send_task_text("TASK_TEXT_DESC_4");
}

// A job with the perk "workout_effect" also trains: the workout's rates add to the work rates
// (hygiene excepted).
void WorkState::add_workout_rates() {
    Player* p = player();
    CurrentJob* current = p ? p->current_job() : nullptr;
    if (!current || current->current_job_data.is_null()) return;
    if (!current->current_job_data->job_context.has("workout_effect")) return;
    PlayerStateMachine* sm = p->character_sm();
    auto* workout = sm ? dynamic_cast<CharacterState*>(sm->get_state("workout")) : nullptr;
    if (!workout) return;
    // Uses the workout's configured rates, not its current ones, which belong to that state's own
    // run. The sums go into this state's live rates, so a second call in the same shift would add
    // them twice: a work rate of -2 with a workout rate of 0.5 becomes -1.5, and then -1.
    health_change_rate += workout->health_change_rate_config;
    emotion_change_rate += workout->emotion_change_rate_config;
    sleep_change_rate += workout->sleep_change_rate_config;
    hunger_change_rate += workout->hunger_change_rate_config;
}

void WorkState::exit() {
    CharacterState::exit();
    Player* p = player();
    come_home(p);
    if (Node* w = wardrobe()) {
        w->call("update_player_skin");
        w->set("can_change_skin", true);
    }
    reset_camera();
    remove_context_keys(*this,
                        {"health_increase_rate", "emotion_increase_rate", "hunger_increase_rate", "sleep_increase_rate",
                         "health_rate", "emotion_rate", "hunger_rate", "sleep_rate", "job"});
}

void WorkState::bind_members(ClassBinder& b) {
    b.property("self_employed_bg", &WorkState::self_employed_bg);
    b.property("self_employed_animation", &WorkState::self_employed_animation);
}

REGISTER_CLASS(WorkState);
REGISTER_PLAYER_STATE("work", WorkState);
