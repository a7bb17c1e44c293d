// A sound placed in a scene that registers itself with SoundManager when ready, so it pauses
// while music plays. Its sound, bus and position come from its scene.
#pragma once

#include "engine/audio/audio_stream_player_2d.h"

class WorldSound : public AudioStreamPlayer2D {
    OBJ_CLASS(WorldSound, AudioStreamPlayer2D)

public:
    void _ready() override;
};
