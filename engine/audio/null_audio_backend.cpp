/*
 * Tracks voices without a device: play() adds one to a map and to a log, and it stays in the map
 * until stop(), since nothing here plays to an end.
 */
#include "engine/audio/null_audio_backend.h"

VoiceId NullAudioBackend::play(const Ref<AudioStream>& stream, double pitch, double gain, double from_sec) {
    // Ids count up from 1, so 0 can mean that nothing was started.
    if (stream.is_null()) return 0;
    const VoiceId id = next_++;
    played_.push_back({stream->get_path(), stream.ptr(), pitch, from_sec, id});
    voices_[id] = {stream.ptr(), gain, false};
    return id;
}

void NullAudioBackend::stop(VoiceId voice) { voices_.erase(voice); }

void NullAudioBackend::set_paused(VoiceId voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void NullAudioBackend::set_gain(VoiceId voice, double gain) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.gain = gain;
}

const NullAudioBackend::Voice* NullAudioBackend::voice(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}
