// Makes sounds from a recipe of tones, noise and envelopes, so the game's sounds are generated
// rather than recorded. A recipe is a dictionary:
//   {"rate": 22050, "seconds": 0.1, "loop": false, "volume": 0.8, "layers": [LAYER...],
//    "tempo": 100, "tracks": [TRACK...]}
// LAYER: {"wave": "sine|square|triangle|saw|noise", "freq": 440, "freq_end": 220, "start": 0,
//         "length": 0.1, "attack": 0.005, "decay": 0.05, "sustain": 0.5, "release": 0.03,
//         "gain": 1.0, "lowpass": 0..1 (noise smoothing), "vibrato": Hz, "vibrato_depth": 0..1}
// TRACK: a melody, {"wave": ..., "notes": "C4:1 E4:0.5 -:1 G#3:2", "gain", "attack", "decay",
//         "sustain", "release"}: note names with octaves (or "-" for a rest) and their beats.
// Without "seconds" a sound lasts as long as its layers and tracks, at most 60 seconds; a recipe
// holds at most 32 layers and 8 tracks. The mix is scaled so its loudest sample is "volume" of
// full scale.
#pragma once

#include "engine/audio/audio_stream.h"

class SoundSynth {
public:
    // The sound of a recipe, or null with a reason naming the bad entry.
    [[nodiscard]] static Ref<AudioStream> render(const Dictionary& recipe, String* error);
    // Frequency of a note name ("A4" = 440, "C#3", "Bb2"); 0 for a name that is not a note.
    static double note_frequency(const String& name);
};
