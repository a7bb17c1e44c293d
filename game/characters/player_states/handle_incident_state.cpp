/*
 * Takes the player out to the street for an incident and drives its first child incident from the
 * time left. The record loaded in enter feeds the checks in consume_time, and two flags limit the
 * start and the removal to one call each per entry. Exit brings the player and camera home.
 */
#include "game/characters/player_states/handle_incident_state.h"

#include "game/characters/player_state_machine.h"
#include "game/characters/player_states/activity_scenes.h"
#include "game/characters/player_states/activity_steps.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/cached_record.h"
#include "game/simulation/states/state_machine.h"

using namespace activity_steps;

// Chosen at construction, so the base class has the scene path before the first enter.
HandleIncidentState::HandleIncidentState() { outside_world_scene = STREET_SCENE; }

void HandleIncidentState::enter(const Dictionary& context) {
    CharacterState::enter(context);
    // The flags survive from the previous entry; without this reset a second incident would not
    // start its child.
    is_child_i_triggered = false;
    is_child_i_removed = false;
    go_outside(player());
    face_right(player());
    if (context.has("incident")) {
        cache_i_data = cached_record<IncidentData>(context.get("incident").to_string());
        if (cache_i_data.is_valid()) state_icon = cache_i_data->icon;
    }
}

void HandleIncidentState::consume_time(double time) {
    CharacterState::consume_time(time);
    if (cache_i_data.is_null()) return;
    const Array& children = cache_i_data->child_incident;
    if (children.empty()) return;
    GameSystem* gs = GameSystem::get();
    Node* incidents = gs ? gs->incident_system.get() : nullptr;
    const Variant& first = children[0];
    // With the defaults the window is between 5 and 20, both excluded: 19.9 starts the child,
    // exactly 5 does nothing, and 4.9 removes it. One long step from 21 to 4 skips the window, so
    // no start happens.
    if (!is_child_i_triggered && state_time_left > close_child_i_thres && state_time_left < trigger_child_i_thres) {
        is_child_i_triggered = true;
        call_if(incidents, "execute_incident", Array{first});
    }
    if (!is_child_i_removed && state_time_left < close_child_i_thres) {
        is_child_i_removed = true;
        call_if(incidents, "remove_incident", Array{first});
    }
}

void HandleIncidentState::exit() {
    CharacterState::exit();
    come_home(player());
    reset_camera();
    // Dropped so that the finished incident does not stay in the context for a later state.
    remove_context_keys(*this, {"incident"});
}

void HandleIncidentState::bind_members(ClassBinder& b) {
    b.property("trigger_child_i_thres", &HandleIncidentState::trigger_child_i_thres);
    b.property("close_child_i_thres", &HandleIncidentState::close_child_i_thres);
    b.property("is_child_i_triggered", &HandleIncidentState::is_child_i_triggered);
    b.property("is_child_i_removed", &HandleIncidentState::is_child_i_removed);
}

REGISTER_CLASS(HandleIncidentState);
REGISTER_PLAYER_STATE("handle_incident", HandleIncidentState);
