/*
 * Once the base scene is ready, instances the companion's scene under the spawn point and starts
 * its "npc_date" state. With no companion chosen nothing happens; a missing record, scene or spawn
 * point logs a warning and the date goes on without the figure.
 */
#include "game/characters/relationship/date_scene.h"

#include "engine/scene/scene_registry.h"
#include "game/characters/npc_data.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/cached_record.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(DateScene);

void DateScene::_ready() {
    ScaledOWScene::_ready();
    spawn_companion();
}

void DateScene::spawn_companion() {
    GameSystem* gs = GameSystem::get();
    if (!gs || gs->current_companion.empty()) return;
    Ref<NPCData> npc = cached_record<NPCData>(gs->current_companion);
    const String scene = npc.is_valid() ? npc->npc_scene : String();
    Node* point = get_node_or_null(NodePath(String("%") + COMPANION_POINT));
    if (scene.empty() || !point || !SceneRegistry::exists(scene)) {
        Logger::warn("[DateScene] companion %s not shown", gs->current_companion);
        return;
    }
    Node* body = SceneRegistry::instantiate(scene);
    if (!body) return;
    point->add_child(body);
    // Only a weak reference is kept, as the body already hangs under the spawn point.
    gs->current_comp_ins = WeakRef<Node>(body);
    if (Node* sm = body->get_node_or_null(NodePath("npc_state_machine_1")); sm && sm->has_method("change_state"))
        sm->call("change_state", Array{"npc_date"});
}
