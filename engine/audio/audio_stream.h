// A sound: 16-bit samples at a sample rate, mono or stereo, read from (and written to) WAV
// files. A stream marked as looping repeats; WAV files carry that mark in a "smpl" chunk.
// Missing or unreadable files load as an empty stream with a warning line: playing it is silence.
#pragma once

#include <vector>

#include "engine/scene/resource.h"

class AudioStream : public Resource {
    OBJ_CLASS(AudioStream, Resource)

public:
    int sample_rate = 22050;
    int channels = 1;
    bool loop = false;
    // Interleaved samples, channels per frame.
    std::vector<int16_t> samples;

    size_t frame_count() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
    // Seconds of one pass at pitch 1.
    double get_length() const { return sample_rate > 0 ? double(frame_count()) / sample_rate : 0.0; }
    bool is_empty() const { return frame_count() == 0; }

    // Decodes a RIFF WAVE file (PCM, 8 or 16 bits, 1 or 2 channels); false with a reason otherwise.
    [[nodiscard]] bool decode_wav(const Bytes& data, String* error);
    // The stream as a RIFF WAVE file; a looping stream gets a "smpl" chunk over the whole sound.
    Bytes encode_wav() const;

    // The sound file at a file path; empty (with a warning line) when it is missing or unreadable.
    static Ref<AudioStream> load_file(const String& file_path);

    static void bind_members(ClassBinder& b);
};
