/*
 * Creates both fighters from their scene paths, hangs them under the Characters node and keeps
 * weak references to them, since the tree owns them. A reset queues the old nodes for deletion,
 * forgets them and runs the same spawning code from a task one frame later.
 */
#include "game/activities/battle/battle_field.h"

#include "engine/scene/scene_registry.h"
#include "game/activities/battle/battle_ai.h"
#include "game/activities/battle/battle_player.h"

REGISTER_CLASS(BattleField);

namespace {

// Returns a fighter of the wanted type that the caller must hand to the tree, or null for an empty
// path or a scene of another type, whose node is deleted here.
template <typename T>
T* spawn(const String& path, Node* under, Vector2 at) {
    if (path.empty() || !under) return nullptr;
    Node* made = SceneRegistry::instantiate(path);
    auto* fighter = dynamic_cast<T*>(made);
    if (!fighter) {
        delete made;
        return nullptr;
    }
    fighter->set_position(at);
    return fighter;
}

}  // namespace

BattlePlayer* BattleField::get_player() const { return player_.get(); }
BattleAI* BattleField::get_enemy() const { return enemy_.get(); }

void BattleField::_ready() { spawn_fighters(); }

void BattleField::spawn_fighters() {
    Node* characters = get_node_or_null(NodePath("Characters"));
    if (!characters) return;
    if (auto* p = spawn<BattlePlayer>(player_scene, characters, player_spawn)) {
        // The argument is player_won, so the player's death sends false and the enemy's sends
        // true.
        p->connect("died", Callable([this](const Array&) { emit_signal("game_over", Array{false}); }, this));
        characters->add_child(std::unique_ptr<Node>(p));
        player_ = WeakRef<BattlePlayer>(p);
    }
    if (auto* e = spawn<BattleAI>(enemy_scene, characters, enemy_spawn)) {
        e->connect("died", Callable([this](const Array&) { emit_signal("game_over", Array{true}); }, this));
        characters->add_child(std::unique_ptr<Node>(e));
        enemy_ = WeakRef<BattleAI>(e);
        // Depends on the player being spawned first; without a player the enemy gets no target.
        if (BattlePlayer* p = player_.get()) e->set_target(p);
    }
}

void BattleField::reset_battle() {
    if (Node* projectiles = get_node_or_null(NodePath("Projectiles")))
        for (Node* child : projectiles->get_children()) child->queue_free();
    if (BattlePlayer* p = player_.get()) p->queue_free();
    if (BattleAI* e = enemy_.get()) e->queue_free();
    // From here until respawn runs, get_player and get_enemy return null.
    player_ = {};
    enemy_ = {};
    start_task(this, respawn());
}

Task BattleField::respawn() {
    co_await next_frame();
    spawn_fighters();
}

void BattleField::bind_members(ClassBinder& b) {
    b.property("player_scene", &BattleField::player_scene);
    b.property("enemy_scene", &BattleField::enemy_scene);
    b.property("player_spawn", &BattleField::player_spawn);
    b.property("enemy_spawn", &BattleField::enemy_spawn);
    b.method("reset_battle", &BattleField::reset_battle);
    b.signal("game_over");
}
