// The sound device behind AudioServer: voices that play one stream each at a pitch and a linear
// gain, which can be paused, changed and stopped. Handles of voices that have ended (or never
// existed) are ignored. AudioServer keeps the time of every voice; a backend only makes sound.
#pragma once

#include "engine/audio/audio_stream.h"

using VoiceId = uint64_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts stream at from_sec seconds; 0 when the device cannot play it.
    virtual VoiceId play(const Ref<AudioStream>& stream, double pitch, double gain, double from_sec) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void set_paused(VoiceId voice, bool paused) = 0;
    virtual void set_gain(VoiceId voice, double gain) = 0;
    // A short name for log lines ("null", "sdl_mixer").
    virtual const char* name() const = 0;
};
