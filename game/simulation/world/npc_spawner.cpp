/*
 * Exposes the three lists as named properties; no other behaviour is defined here.
 */
#include "game/simulation/world/npc_spawner.h"

REGISTER_CLASS(NPCSpawner);

void NPCSpawner::bind_members(ClassBinder& b) {
    b.property("npc_list", &NPCSpawner::npc_list);
    b.property("waypoints1", &NPCSpawner::waypoints1);
    b.property("waypoints2", &NPCSpawner::waypoints2);
}
