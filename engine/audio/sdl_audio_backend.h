// The window build's sound: SDL2_mixer channels, one per voice. Each stream is converted once to
// the device's format (and once more per pitch it is played at), then played from memory.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

class SdlAudioBackend : public AudioBackend {
public:
    // Opens the audio device; null (with a warning line) when there is none.
    static std::unique_ptr<SdlAudioBackend> open();
    ~SdlAudioBackend() override;

    VoiceId play(const Ref<AudioStream>& stream, double pitch, double gain, double from_sec) override;
    void stop(VoiceId voice) override;
    void set_paused(VoiceId voice, bool paused) override;
    void set_gain(VoiceId voice, double gain) override;
    const char* name() const override { return "sdl_mixer"; }

private:
    static constexpr int CHANNELS = 24;

    // A stream converted for the device at one pitch: interleaved device samples.
    struct Converted {
        std::vector<int16_t> pcm;
        bool loop = false;
    };
    struct Channel {
        uint32_t generation = 0;
        Mix_Chunk* chunk = nullptr;  // the chunk playing now (points into a Converted)
        Ref<AudioStream> stream;     // keeps the sound alive while it plays
    };

    SdlAudioBackend(int rate, int channels);
    const Converted& converted(const Ref<AudioStream>& stream, double pitch);
    // The channel of a live voice, or -1.
    int channel_of(VoiceId voice) const;
    void release(int channel);

    int rate_;
    int device_channels_;
    std::map<std::pair<const AudioStream*, int>, std::unique_ptr<Converted>> cache_;
    std::vector<Ref<AudioStream>> cached_streams_;
    Channel channels_[CHANNELS];
};
