/*
 * Runs a date from the record named in the context: enter applies its animation and background and
 * moves the player outside, consume_time swaps in random animations, and exit brings the player
 * home and dismisses the companion.
 */
#include "game/characters/player_states/date_state.h"

#include "engine/core/random.h"
#include "game/characters/date_scene_data.h"
#include "game/characters/player.h"
#include "game/characters/player_state_machine.h"
#include "game/characters/player_states/activity_steps.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/cached_record.h"
#include "game/simulation/states/state_machine.h"

using namespace activity_steps;

void DateState::enter(const Dictionary& context) {
    CharacterState::enter(context);
    GameSystem* gs = GameSystem::get();
    Player* p = player();
    if (context.has("date")) {
        Ref<DateSceneData> date = cached_record<DateSceneData>(context.get("date").to_string());
        if (date.is_valid()) {
            play_player_animation(p, date->player_animation);
            // The background changes before the spawn point is read below, so the move uses
            // whatever marker is current after the change.
            if (gs && !date->date_scene_background.empty()) gs->change_outside_scene(date->date_scene_background);
        }
    }
    // Without a spawn point the player stays put, and the camera and facing are left alone too.
    if (gs && gs->outside_spawn_point.get()) {
        go_outside(p);
        set_outside_cam("outside_scene_cam");
        face_right(p);
    }
}

void DateState::consume_time(double time) {
    CharacterState::consume_time(time);
    na_current_time -= time;
    // From 5.0 in steps of 1, the fifth step reaches 0 and triggers a pick; the next wait is then
    // 5 to 10 units by default. The empty test also protects the index below.
    if (na_current_time >= 0.1 || date_ani_list.empty()) return;
    const Variant& pick = date_ani_list[size_t(Random::randi_range(0, int64_t(date_ani_list.size()) - 1))];
    play_player_animation(player(), pick.to_string());
    na_current_time = Random::randf_range(na_cool_down, na_update_time);
}

void DateState::exit() {
    CharacterState::exit();
    come_home(player());
    GameSystem* gs = GameSystem::get();
    if (Node* companion = gs ? gs->current_comp_ins.get() : nullptr) {
        // The companion changes state before it is queued for deletion, while its state machine is
        // still there.
        call_if(companion->get_node_or_null(NodePath("npc_state_machine_1")), "change_state", Array{"npc_over"});
        companion->queue_free();
    }
    reset_camera();
}

void DateState::bind_members(ClassBinder& b) {
    b.property("date_ani_list", &DateState::date_ani_list);
    b.property("na_cool_down", &DateState::na_cool_down);
    b.property("na_update_time", &DateState::na_update_time);
    b.property("na_current_time", &DateState::na_current_time);
}

REGISTER_CLASS(DateState);
REGISTER_PLAYER_STATE("date", DateState);
