// The outside scene of a trip: the destination's picture behind the player, its music on the
// scene's world-sound player, and the chosen companion standing at the third NPC spawn point.
#pragma once

#include "game/simulation/world/scaled_ow_scene.h"

class TravelScene : public ScaledOWScene {
    OBJ_CLASS(TravelScene, ScaledOWScene)

public:
    // Shows the picture as the background ("" keeps the scene's own).
    void change_background(const String& path);
    // Plays the sound on the scene's world-sound player.
    void play_bgm(const String& path);
    // The companion instanced when the scene started, or null.
    Node* companion() const { return companion_.get(); }

    void _ready() override;

    static void bind_members(ClassBinder& b);

private:
    void spawn_companion();
    WeakRef<Node> companion_;
};
