/*
 * Entering moves the player outside and dresses them, then looks up the TravelData record named by
 * the context's "travel" and changes to its scene, with camera and facing set last. Leaving undoes
 * clothes, camera and rates and brings the player home, however far entering got.
 */
#include "game/characters/player_states/travel_state.h"

#include "game/careers/travel_data.h"
#include "game/careers/travel_scene.h"
#include "game/characters/player_state_machine.h"
#include "game/characters/player_states/activity_steps.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/cached_record.h"
#include "game/simulation/states/state_machine.h"

using namespace activity_steps;

void TravelState::enter(const Dictionary& context) {
    CharacterState::enter(context);
    GameSystem* gs = GameSystem::get();
    // Without an outside spawn point, only the base state's enter takes effect.
    if (!gs || !gs->outside_spawn_point.get()) return;
    Player* p = player();
    go_outside(p);
    dress_with(p, "Shouji");
    Ref<TravelData> travel = cached_record<TravelData>(context.get("travel", "").to_string());
    if (travel.is_valid() && !travel->travel_scene.empty()) {
        // Background and music need a TravelScene; with another scene type both are skipped.
        if (auto* scene = dynamic_cast<TravelScene*>(gs->change_outside_scene(travel->travel_scene))) {
            scene->change_background(travel->travel_background);
            if (!travel->travel_bgm.empty()) scene->play_bgm(travel->travel_bgm);
        }
    }
    set_outside_cam("outside_scene_cam");
    face_right(p);
}

void TravelState::exit() {
    CharacterState::exit();
    come_home(player());
    undress(player());
    reset_camera();
    remove_increase_rates(*this);
}

void TravelState::bind_members(ClassBinder&) {}

REGISTER_CLASS(TravelState);
REGISTER_PLAYER_STATE("travel", TravelState);
