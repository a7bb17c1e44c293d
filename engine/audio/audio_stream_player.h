// A node that plays one sound at a time on a bus, not tied to a place: music, interface clicks.
#pragma once

#include "engine/audio/audio_player_node.h"
#include "engine/scene/node.h"

class AudioStreamPlayer : public AudioPlayerNode<Node> {
    OBJ_CLASS(AudioStreamPlayer, Node)

public:
    static void bind_members(ClassBinder& b) { bind_player_members<AudioStreamPlayer>(b); }
};
