/*
 * Keeps a list in GameSystem, shared by the wander regions, in step with the tree: a region adds
 * itself at start, creating the list if needed, and takes itself out on leaving.
 */
#include "game/simulation/world/wander_region.h"

#include "game/simulation/game_system.h"

REGISTER_CLASS(WanderRegion);

void WanderRegion::_ready() {
    GameSystem* gs = GameSystem::get();
    if (!gs) return;
    Array list = gs->region_data.get(REGION_KEY, Array()).as_array();
    if (list.empty()) {
        list = Array();
        gs->region_data[REGION_KEY] = list;
    }
    list.push_back(Variant(this));
}

void WanderRegion::_exit_tree() {
    NavigationRegion2D::_exit_tree();
    GameSystem* gs = GameSystem::get();
    if (!gs || !gs->region_data.has(REGION_KEY)) return;
    Array list = gs->region_data[REGION_KEY].as_array();
    // Compares by identity and stops at the first match, so other regions keep their entries.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].as_object() == this) {
            list.remove_at(i);
            break;
        }
}
