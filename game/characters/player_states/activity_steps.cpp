/*
 * Supplies the activity states with the steps they run in enter and exit. The functions keep no
 * state of their own and look up the managers on each call, so a missing system turns a step into
 * a no-op. Several work in pairs: go_outside stores the player's parent in GameSystem for
 * come_home to read, dress_with is undone by undress, and lock_house(true) by lock_house(false).
 */
#include "game/characters/player_states/activity_steps.h"

#include "engine/runtime/skeleton_sprite.h"
#include "engine/scene/scene_tree.h"
#include "game/characters/character_state.h"
#include "game/characters/player.h"
#include "game/houses/house_manager.h"
#include "game/interface/menu_manager.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/signal_manager.h"
#include "game/simulation/states/state_machine.h"
#include "game/simulation/timers/update_time_data.h"
#include "game/simulation/world/camera_group.h"

namespace activity_steps {

// Nil can mean a null object, a missing method or a method that returned nil; callers can't tell
// these apart.
Variant call_if(Object* obj, const String& method, const Array& args) {
    if (!obj || !obj->has_method(method)) return Variant();
    return obj->call(method, args);
}

void go_outside(Player* player) {
    GameSystem* gs = GameSystem::get();
    auto* marker = gs ? dynamic_cast<Node2D*>(gs->outside_spawn_point.get()) : nullptr;
    if (!player || !marker) return;
    // The marker itself is not remembered as a parent. If this runs twice in a row, the second
    // call finds the player under the marker and leaves the earlier home parent in place.
    if (Node* parent = player->get_parent(); parent && parent != marker) gs->last_player_parent = parent;
    player->reparent(marker, false);
    // The reparent keeps the player's local offset from the old parent, so the position has to be
    // set afterwards.
    player->set_global_position(marker->get_global_position());
}

void come_home(Player* player) {
    GameSystem* gs = GameSystem::get();
    auto* home = gs ? dynamic_cast<Node2D*>(gs->home_spawn_point.get()) : nullptr;
    if (!player || !home) return;
    Node* parent = gs->last_player_parent.get();
    // With no living remembered parent, for instance when the player never went out, the general
    // character parent takes its place.
    if (!parent) parent = gs->character_parent.get();
    if (parent && parent != player->get_parent()) player->reparent(parent, false);
    player->set_global_position(home->get_global_position());
}

void set_outside_cam(const String& cam_name, bool focus_player) {
    GameSystem* gs = GameSystem::get();
    if (auto* group = gs ? dynamic_cast<CameraGroup*>(gs->camera_group.get()) : nullptr)
        group->set_outside_cam(cam_name, focus_player);
}

void reset_camera() { set_outside_cam("", true); }

void face_right(Player* player) {
    if (player) player->flip_character(1);
}

SkeletonSprite* player_sprite(Player* player) { return player ? player->skin_2() : nullptr; }

Node* wardrobe() { return menu_field("change_skin_panel"); }

void dress_with(Player* player, const String& skin) {
    SkeletonSprite* sprite = player_sprite(player);
    // The inner array is the list of extra skins, here with one entry; undress sends an empty list
    // through the same call.
    if (Node* w = wardrobe(); w && sprite) w->call("update_skin", Array{Variant(sprite), Array{skin}});
}

void undress(Player* player) {
    SkeletonSprite* sprite = player_sprite(player);
    if (Node* w = wardrobe(); w && sprite) w->call("update_skin", Array{Variant(sprite), Array()});
}

// The flag is inverted on the way, because the house stores what is allowed: locked true becomes
// false there. Earlier values are not saved, so unlocking allows both actions whatever was set
// before the lock.
void lock_house(bool locked) {
    HouseManager* house = HouseManager::get();
    if (!house) return;
    if (house->has_method("change_apply_state"))
        house->call("change_apply_state", Array{!locked});
    else
        house->can_apply = !locked;
    if (house->has_method("set_furniture_placement_enabled"))
        house->call("set_furniture_placement_enabled", Array{!locked});
    else
        house->can_place_furniture = !locked;
}

void send_task_text(const String& key) {
    if (SignalManager* bus = SignalManager::get()) bus->emit(SignalManager::TASK_TEXT_UPDATED, key);
}

Node* menu_field(const char* field) {
    MenuManager* menus = MenuManager::get();
    if (!menus) return nullptr;
    return variant_as<Node>(menus->get(field));
}

void set_time_scale(double scale) {
    if (SceneTree* tree = SceneTree::get_or_null()) tree->set_time_scale(scale);
}

void start_cooldown(const String& timer_name) {
    GameSystem* gs = GameSystem::get();
    // Each missing link passes null on, and call_if then ignores the call.
    GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
    call_if(logic ? logic->get_timer(timer_name) : nullptr, "start_cool_down");
}

void play_player_sfx(Player* player, const String& sfx_name) {
    if (player) player->play_sfx(sfx_name);
}

void stop_player_sfx(Player* player) {
    if (player) player->stop_sfx();
}

void play_player_animation(Player* player, const String& name) {
    if (player) player->change_player_animation(name);
}

void play_once(CharacterState& state, const String& name) {
    SkeletonSprite* sprite = state.get_animations();
    // These are separate checks: the flag concerns the state's own animation, while has_animation
    // tests the requested one, which may be different.
    if (!sprite || state.is_animation_not_exist || !sprite->has_animation(name)) return;
    sprite->set_animation(name, false, 0);
}

void remove_context_keys(CharacterState& state, std::initializer_list<const char*> keys) {
    StateMachine* sm = state.get_state_machine();
    for (const char* key : keys) {
        // Both copies must lose the key, or the value would live on in the other. The state's copy
        // is cleared even without a machine.
        if (sm) sm->state_context.erase(key);
        state.cache_context.erase(key);
    }
}

void remove_increase_rates(CharacterState& state) {
    remove_context_keys(
        state, {"health_increase_rate", "emotion_increase_rate", "hunger_increase_rate", "sleep_increase_rate"});
}

}  // namespace activity_steps
