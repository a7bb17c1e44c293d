/*
 * Publishes the world's marker nodes through GameSystem so that other systems can find them
 * without knowing the tree. The spawn points and parents are set at once in _ready; the NPC points
 * follow a frame later, as they go into a dictionary owned by the NPC system. The same task
 * finally adds a hidden developer panel when the dev tools are on.
 */
#include "game/simulation/world/world_node.h"

#include "engine/scene/canvas_layer.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "game/devtools/dev_tools.h"
#include "game/simulation/game_system.h"

REGISTER_CLASS(WorldNode);

namespace {

// Marker name -> the NPC system's key for it (the keys are the system's own spelling).
const std::pair<const char*, const char*> NPC_POINTS[] = {
    {"npc_spawn_point1", "npc_spawn_ponit1"},
    {"npc_spawn_point2", "npc_spawn_ponit2"},
    {"npc_visit_point", "npc_visit_point"},
};

}  // namespace

// The "%" prefix looks a node up by its unique name, wherever it sits in the scene; a missing one
// gives null.
Node* WorldNode::unique(const char* name) const { return get_node_or_null(NodePath(String("%") + name)); }

void WorldNode::_ready() {
    if (GameSystem* gs = GameSystem::get()) {
        gs->home_spawn_point = unique("home_spawn_point");
        gs->room_spawn_point = unique("room_spawn_point");
        gs->outside_spawn_point = unique("outside_spawn_point");
        gs->sleep_point = unique("sleep_point");
        gs->outside_scene_parent = unique("outside_scene_parent");
        gs->pet_spawn_point1 = unique("pet_spawn_point1");
        gs->pet_spawn_point2 = unique("pet_spawn_point2");
        gs->character_parent = unique("character_parent");
        gs->effect_parent = unique("effect_parent");
    }
    start_task(this, finish_start());
}

Task WorldNode::finish_start() {
    // HouseMarker counts on this wait being one frame: it waits two before reading the NPC points,
    // so a longer delay here would need a longer one there.
    co_await next_frame();
    GameSystem* gs = GameSystem::get();
    if (Node* npc_system = gs ? gs->npc_system.get() : nullptr) {
        // The dictionary is read, changed and set back, so entries under other keys survive, and a
        // missing marker leaves its entry as it was.
        Dictionary points = npc_system->get("npc_event_points").as_dict();
        for (const auto& [marker, key] : NPC_POINTS)
            if (Node* n = unique(marker)) points[key] = Variant(n);
        npc_system->set("npc_event_points", points);
    }
    if (!DevTools::enabled() || !SceneRegistry::exists(MOXI_SCENE)) co_return;
    Node* root = get_tree()->get_root();
    // A later world start keeps the panel an earlier one added.
    for (Node* child : root->get_children())
        if (child->get_scene_file_path() == MOXI_SCENE) co_return;
    if (Node* moxi = SceneRegistry::instantiate(MOXI_SCENE)) {
        // The panel's root may be either kind of node, so both casts are tried. Hiding comes
        // before add_child so that it enters the tree hidden.
        if (auto* item = dynamic_cast<CanvasItem*>(moxi)) item->hide();
        if (auto* layer = dynamic_cast<CanvasLayer*>(moxi)) layer->hide();
        // It hangs under the tree's root, not this node, so it does not go away with the world.
        root->add_child(moxi);
    }
}

void WorldNode::bind_members(ClassBinder&) {}
