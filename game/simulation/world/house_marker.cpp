/*
 * Moves one world node, looked up through GameSystem by the chosen target, to this marker's global
 * position. _ready only starts a task; the task waits a frame or two, does the lookup and does
 * nothing if it finds no node.
 */
#include "game/simulation/world/house_marker.h"

#include "game/simulation/game_system.h"

REGISTER_CLASS(HouseMarker);

Node2D* HouseMarker::find_target() const {
    GameSystem* gs = GameSystem::get();
    if (!gs) return nullptr;
    switch (target) {
        case HOME_SPAWN:
            return dynamic_cast<Node2D*>(gs->home_spawn_point.get());
        case ROOM_SPAWN:
            return dynamic_cast<Node2D*>(gs->room_spawn_point.get());
        case SCRATCH_SHOP:
            return dynamic_cast<Node2D*>(gs->scratch_card_shop_parent.get());
        case NPC_SPAWN1:
        case NPC_SPAWN2: {
            Node* npc_system = gs->npc_system.get();
            if (!npc_system) return nullptr;
            Dictionary points = npc_system->get("npc_event_points").as_dict();
            // The keys must keep this spelling: WorldNode stores the points under the same
            // strings, so a corrected spelling here would find nothing.
            return variant_as<Node2D>(
                points.get(target == NPC_SPAWN1 ? "npc_spawn_ponit1" : "npc_spawn_ponit2", Variant()));
        }
    }
    return nullptr;
}

void HouseMarker::_ready() { start_task(this, move_later()); }

Task HouseMarker::move_later() {
    // The NPC points are filled one frame after the world starts: wait one frame longer.
    co_await frames(target == NPC_SPAWN1 || target == NPC_SPAWN2 ? 2 : 1);
    // This runs once and copies the position only, so rotation and scale stay and later moves of
    // the marker are not followed.
    if (Node2D* node = find_target()) node->set_global_position(get_global_position());
}

void HouseMarker::bind_members(ClassBinder& b) {
    b.property("target", &HouseMarker::get_target, &HouseMarker::set_target);
}
