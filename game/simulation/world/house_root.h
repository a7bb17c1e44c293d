// The root of a house scene: which NPCs may visit this house, which weathers may occur here and
// the furniture a new game finds in it. It hands the first two lists to the NPC and weather
// systems one frame after it starts.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/scene/node_2d.h"

class HouseRoot : public Node2D {
    OBJ_CLASS(HouseRoot, Node2D)

public:
    // The rooms, walls and placed furniture change rarely: the house is kept as a cached layer.
    HouseRoot() { set_cached_layer(true); }

    // NPC scene paths that may visit.
    Array available_npc;
    // Weather names (weather state names) that may occur here.
    Array available_weather;
    // The pieces a new game finds placed: {"item_id", "position" (in the house's coordinates)}.
    Array starting_furniture;

    // available_npc as {scene path: 1}, made when the house starts.
    Dictionary get_available_npc_dict() const { return npc_dict_; }

    void _ready() override;

    static void bind_members(ClassBinder& b);

private:
    Task hand_over();
    Dictionary npc_dict_;
};
