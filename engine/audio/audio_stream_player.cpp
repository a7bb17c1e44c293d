/*
 * Binds the members of AudioStreamPlayer at start-up, so ClassDB finds it by name.
 */
#include "engine/audio/audio_stream_player.h"

REGISTER_CLASS(AudioStreamPlayer);
