// A backend that makes no sound: for --headless runs and tests. It records every sound it was
// asked to play and keeps the state of each voice, so tests can see what would be heard.
#pragma once

#include <map>
#include <vector>

#include "engine/audio/audio_backend.h"

class NullAudioBackend : public AudioBackend {
public:
    struct Played {
        String path;  // the stream's record path ("" for a stream made in memory)
        const AudioStream* stream = nullptr;
        double pitch = 1.0;
        double from_sec = 0.0;
        VoiceId voice = 0;
    };
    struct Voice {
        const AudioStream* stream = nullptr;
        double gain = 0.0;
        bool paused = false;
    };

    VoiceId play(const Ref<AudioStream>& stream, double pitch, double gain, double from_sec) override;
    void stop(VoiceId voice) override;
    void set_paused(VoiceId voice, bool paused) override;
    void set_gain(VoiceId voice, double gain) override;
    const char* name() const override { return "null"; }

    // Every play request, oldest first.
    const std::vector<Played>& played() const { return played_; }
    void clear_played() { played_.clear(); }
    // The voices still sounding (or paused), by id.
    const std::map<VoiceId, Voice>& voices() const { return voices_; }
    // The voice, or null once it has ended.
    const Voice* voice(VoiceId id) const;

private:
    std::vector<Played> played_;
    std::map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
};
