// The world's list of NPC scenes and two lists of waypoints, kept as scene data.
#pragma once

#include "engine/scene/node_2d.h"

class NPCSpawner : public Node2D {
    OBJ_CLASS(NPCSpawner, Node2D)

public:
    Array npc_list;
    Array waypoints1;
    Array waypoints2;

    static void bind_members(ClassBinder& b);
};
