/*
 * Enters AudioStreamPlayer2D and its members into ClassDB at start-up.
 */
#include "engine/audio/audio_stream_player_2d.h"

REGISTER_CLASS(AudioStreamPlayer2D);
