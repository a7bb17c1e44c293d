// The outside scene of a trip: the destination's picture as its background, its music on the
// scene's positional sound node, and the chosen companion standing at the third NPC spawn point.
// Its parts: "background" (a sprite), "npc_spawn_point3" (a marker), "house_sound" (a WorldSound).
#pragma once

#include "game/simulation/world/scaled_ow_scene.h"

class TravelScene : public ScaledOWScene {
    OBJ_CLASS(TravelScene, ScaledOWScene)

public:
    // Where the destinations' scenes are registered, by the name of the table's cell.
    static constexpr const char* SCENE_DIR = "scene/travel/background_scene/";

    // Shows the picture on the background sprite ("" keeps the scene's own).
    void change_background(const String& path);
    // Sets the sound node's stream and plays it; a path naming no sound is logged.
    void play_bgm(const String& path);
    // The companion instanced when the scene started, or null.
    Node* companion() const { return companion_.get(); }

    void _ready() override;

    static void bind_members(ClassBinder& b);

private:
    void spawn_companion();
    WeakRef<Node> companion_;
};
