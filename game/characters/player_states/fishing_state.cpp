/*
 * Switches the game into fishing and back: enter places the player, selects the camera, raises the
 * active flag and initializes the manager, and exit resets the session, then undoes the placement,
 * camera and flag.
 */
#include "game/characters/player_states/fishing_state.h"

#include "game/activities/fishing_manager.h"
#include "game/characters/player.h"
#include "game/characters/player_state_machine.h"
#include "game/characters/player_states/activity_steps.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/states/state_machine.h"
#include "game/simulation/world/camera_group.h"

using namespace activity_steps;

namespace {

// Copies the position alone. The player keeps its parent and scale, so there is no parent to
// restore on exit.
void put_player_at(Player* p, const WeakRef<Node>& marker) {
    auto* m = dynamic_cast<Node2D*>(marker.get());
    if (p && m) p->set_global_position(m->get_global_position());
}

}  // namespace

void FishingState::enter(const Dictionary& context) {
    CharacterState::enter(context);
    GameSystem* gs = GameSystem::get();
    if (!gs) return;
    put_player_at(player(), gs->outside_spawn_point);
    if (auto* group = dynamic_cast<CameraGroup*>(gs->camera_group.get())) {
        group->set_outside_cam("fish_scene_cam");
        group->switch_cam2();
    }
    // Raised before initialize, so code that reads the flag during the call already sees fishing
    // as active.
    gs->fishing_tscn_is_active = true;
    Logger::info("钓鱼控制器 %s", "已激活");
    // The fishing scene's controller notices the flag and starts the session.
    if (FishingManager* fishing = FishingManager::find(get_tree())) fishing->initialize();
}

void FishingState::exit() {
    CharacterState::exit();
    GameSystem* gs = GameSystem::get();
    // Comes before the GameSystem check, so the session is reset even when that system is gone.
    if (FishingManager* fishing = FishingManager::find(get_tree())) fishing->reset_session();
    if (!gs) return;
    put_player_at(player(), gs->home_spawn_point);
    // The defaults pass an empty name with focus_player false, whereas reset_camera passes true.
    set_outside_cam();
    gs->fishing_tscn_is_active = false;
    Logger::info("钓鱼控制器 %s", "已停用");
}

void FishingState::bind_members(ClassBinder&) {}

REGISTER_CLASS(FishingState);
REGISTER_PLAYER_STATE("fishing", FishingState);
