/*
 * Aligns the outside spawn point with the scene's marker once at start; if either is missing,
 * nothing changes.
 */
#include "game/simulation/world/scaled_ow_scene.h"

#include "game/simulation/game_system.h"

REGISTER_CLASS(ScaledOWScene);

void ScaledOWScene::_ready() {
    GameSystem* gs = GameSystem::get();
    auto* spawn = gs ? dynamic_cast<Node2D*>(gs->outside_spawn_point.get()) : nullptr;
    auto* marker = get_node_as<Node2D>(NodePath("%player_spawn_point"));
    if (!spawn || !marker) return;
    spawn->set_global_position(marker->get_global_position());
    spawn->set_global_rotation(marker->get_global_rotation());
    Vector2 parent_scale{1, 1};
    if (auto* parent = dynamic_cast<Node2D*>(spawn->get_parent())) parent_scale = parent->get_global_scale();
    Vector2 s = marker->get_global_scale();
    // set_scale is relative to the parent, so its scale is divided out: marker 0.5 under parent 2
    // gives 0.25, and 2 * 0.25 = 0.5.
    spawn->set_scale({s.x / parent_scale.x, s.y / parent_scale.y});
}
