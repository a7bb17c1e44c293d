// A sound placed in the world: a 2D node that plays one sound at a time on a bus. In this 2D game
// the listener is the whole screen, so its place changes nothing in how loud it sounds.
#pragma once

#include "engine/audio/audio_player_node.h"
#include "engine/scene/node_2d.h"

class AudioStreamPlayer2D : public AudioPlayerNode<Node2D> {
    OBJ_CLASS(AudioStreamPlayer2D, Node2D)

public:
    static void bind_members(ClassBinder& b) { bind_player_members<AudioStreamPlayer2D>(b); }
};
