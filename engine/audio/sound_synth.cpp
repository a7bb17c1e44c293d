/*
 * Turns a recipe dictionary into 16-bit mono samples. render() reads layers and tracks into one
 * list of voices, with each track note a voice of its own, then sums the voices into a buffer of
 * doubles and scales that by its peak. A bad entry ends the work with a null result before any
 * mixing starts. Nothing carries over between calls.
 */
#include "engine/audio/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

constexpr double TWO_PI = 6.283185307179586;
// At the top rate of 48000 this caps the mix at 2,880,000 samples. The error texts spell out the
// 60, so they must change with it.
constexpr double MAX_SECONDS = 60.0;
// Each layer and track is mixed over the whole sound: these bound a recipe's work.
constexpr size_t MAX_LAYERS = 32;
constexpr size_t MAX_TRACKS = 8;

enum class Wave { SINE, SQUARE, TRIANGLE, SAW, NOISE };

// The match is exact, case included; out stays untouched when the name is unknown.
bool parse_wave(const String& name, Wave& out) {
    static const std::pair<const char*, Wave> names[] = {{"sine", Wave::SINE},
                                                         {"square", Wave::SQUARE},
                                                         {"triangle", Wave::TRIANGLE},
                                                         {"saw", Wave::SAW},
                                                         {"noise", Wave::NOISE}};
    for (const auto& [n, w] : names)
        if (name == n) {
            out = w;
            return true;
        }
    return false;
}

// Attack, decay and release are in seconds; sustain is a level from 0 to 1.
struct Envelope {
    double attack = 0.005, decay = 0.0, sustain = 1.0, release = 0.01;

    // A missing key keeps the field's current value, and negative times become 0.
    void read(const Dictionary& d) {
        attack = std::max(0.0, d.get("attack", attack).to_float());
        decay = std::max(0.0, d.get("decay", decay).to_float());
        sustain = std::clamp(d.get("sustain", sustain).to_float(), 0.0, 1.0);
        release = std::max(0.0, d.get("release", release).to_float());
    }
    // Level at t seconds into a sound of length seconds.
    double level(double t, double length) const {
        // With attack 0.01, decay 0.04 and sustain 0.5, the level at 0.03 s is 1 - 0.5 * 0.02 /
        // 0.04 = 0.75. A decay of 0 skips its branch, so nothing divides by zero.
        double v;
        if (t < attack)
            v = attack > 0 ? t / attack : 1.0;
        else if (t < attack + decay)
            v = 1.0 - (1.0 - sustain) * (t - attack) / decay;
        else
            v = sustain;
        // The release fades inside the length, not after it, and multiplies whatever stage is
        // running: with release 0.01, the level is halved 0.005 s before the end.
        const double left = length - t;
        if (left < release) v *= release > 0 ? std::max(0.0, left / release) : 0.0;
        return v;
    }
};

// One tone or noise burst, added into the mix.
struct Voice {
    Wave wave = Wave::SINE;
    double freq = 440, freq_end = 440, start = 0, length = 0, gain = 1, lowpass = 0;
    // Vibrato is a rate in Hz and its depth a fraction of the frequency: 0.05 at 440 Hz swings
    // between 418 and 462.
    double vibrato = 0, vibrato_depth = 0;
    Envelope env;

    void add_to(std::vector<double>& mix, int rate) const {
        const size_t first = size_t(std::max(0.0, start) * rate);
        const size_t count = size_t(length * rate);
        double phase = 0, smooth = 0;
        // Noise of its own, seeded per voice, so a recipe always gives the same file.
        uint32_t noise = 0x9E3779B9u ^ uint32_t(first * 2654435761u) ^ uint32_t(freq * 977);
        // A voice running past the buffer is cut off there, as happens when "seconds" is shorter
        // than the layers.
        for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
            const double t = double(i) / rate;
            // Halfway through a sweep from 440 to 220 Hz the frequency is 440 * 0.5^0.5, about 311
            // Hz. The ratio needs both ends above 0, which read_voice() checks.
            const double k = length > 0 ? t / length : 0;
            // Exponential sweep from freq to freq_end.
            double f = freq * std::pow(freq_end / freq, k);
            if (vibrato > 0) f *= 1.0 + vibrato_depth * std::sin(TWO_PI * vibrato * t);
            // Phase adds up sample by sample, so a changing frequency bends the wave without
            // jumps. It is counted in cycles and wrapped to [0, 1), which the shapes below rely
            // on.
            phase += f / rate;
            phase -= std::floor(phase);
            double s = 0;
            switch (wave) {
                case Wave::SINE:
                    s = std::sin(TWO_PI * phase);
                    break;
                case Wave::SQUARE:
                    s = phase < 0.5 ? 1.0 : -1.0;
                    break;
                case Wave::TRIANGLE:
                    // Starts at 1, falls to -1 at phase 0.5 and climbs back.
                    s = 4.0 * std::abs(phase - 0.5) - 1.0;
                    break;
                case Wave::SAW:
                    s = 2.0 * phase - 1.0;
                    break;
                case Wave::NOISE: {
                    noise ^= noise << 13;
                    noise ^= noise >> 17;
                    noise ^= noise << 5;
                    // Maps the 32-bit state onto -1 to 1.
                    const double n = double(noise) / 2147483647.5 - 1.0;
                    // A lowpass of 0.9 moves only a tenth of the way to each new value, which
                    // dulls the noise and weakens it. The factor of 2.8 on the next line makes up
                    // for that; going past 1 is fine, as render() scales by the peak.
                    smooth = lowpass > 0 ? smooth + (1.0 - lowpass) * (n - smooth) : n;
                    s = smooth * (lowpass > 0 ? 1.0 + 2.0 * lowpass : 1.0);
                    break;
                }
            }
            mix[first + i] += s * gain * env.level(t, length);
        }
    }
};

// Serves layers and tracks alike. On failure v may be partly filled, and error names the entry
// through where.
bool read_voice(const Dictionary& d, Voice& v, const String& where, String* error) {
    const String wave = d.get("wave", "sine").to_string();
    if (!parse_wave(wave, v.wave)) {
        if (error) *error = where + ": unknown wave '" + wave + "'";
        return false;
    }
    v.freq = d.get("freq", 440.0).to_float();
    v.freq_end = d.get("freq_end", v.freq).to_float();
    // Testing for the good range and negating it also turns away NaN, which fails each comparison.
    if (!(v.freq > 0 && v.freq_end > 0 && v.freq < 20000 && v.freq_end < 20000)) {
        if (error) *error = where + ": frequencies must lie between 0 and 20000 Hz";
        return false;
    }
    v.start = d.get("start", 0.0).to_float();
    v.length = d.get("length", 0.0).to_float();
    v.gain = d.get("gain", 1.0).to_float();
    // At exactly 1 the filter would never move off 0 and the noise would be silent, hence the
    // 0.999.
    v.lowpass = std::clamp(d.get("lowpass", 0.0).to_float(), 0.0, 0.999);
    v.vibrato = std::max(0.0, d.get("vibrato", 0.0).to_float());
    v.vibrato_depth = std::clamp(d.get("vibrato_depth", 0.0).to_float(), 0.0, 0.5);
    v.env.read(d);
    // A length of 0 passes, which tracks need: they are read without one and each note sets its
    // own.
    if (!(v.length >= 0 && v.start >= 0 && v.start + v.length <= MAX_SECONDS)) {
        if (error) *error = where + ": start and length must lie within 60 seconds";
        return false;
    }
    return true;
}

}  // namespace

double SoundSynth::note_frequency(const String& name) {
    if (name.size() < 2) return 0;
    static const int steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    // Lowercase letters work too. The cast matters because toupper is undefined for negative char
    // values.
    const char letter = char(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return 0;
    int semitone = steps[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#')
        ++semitone, ++i;
    else if (name[i] == 'b')
        --semitone, ++i;
    // Exactly one digit must remain, so octaves run from 0 to 9 and "C#" or "C10" give 0.
    if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
    const int octave = name[i] - '0';
    // Semitones from A4, whose step is 9: C4 gives -9, about 261.6 Hz. An accidental may cross the
    // octave, so B#3 also gives -9.
    const int from_a4 = (octave - 4) * 12 + semitone - 9;
    return 440.0 * std::pow(2.0, from_a4 / 12.0);
}

Ref<AudioStream> SoundSynth::render(const Dictionary& recipe, String* error) {
    auto fail = [error](const String& why) {
        if (error) *error = why;
        return Ref<AudioStream>();
    };
    const int rate = int(recipe.get("rate", 22050).to_int());
    if (rate < 4000 || rate > 48000) return fail("rate must lie between 4000 and 48000");
    std::vector<Voice> voices;
    const Variant layers = recipe.get("layers", Array());
    if (!layers.is_array()) return fail("layers must be a list");
    if (layers.as_array().size() > MAX_LAYERS)
        return fail(format("a recipe holds at most %d layers, this one %d", int64_t(MAX_LAYERS),
                           int64_t(layers.as_array().size())));
    for (size_t i = 0; i < layers.as_array().size(); ++i) {
        const Variant layer = layers.as_array()[i];
        if (!layer.is_dict()) return fail(format("layer %d is not a dictionary", int64_t(i)));
        Voice v;
        // read_voice() has already written the reason, so fail() is not used here.
        if (!read_voice(layer.as_dict(), v, format("layer %d", int64_t(i)), error)) return Ref<AudioStream>();
        voices.push_back(v);
    }
    // Seconds per beat: tempo 120 gives 0.5. The floor of 1 keeps a zero or negative tempo from
    // breaking the division.
    const double beat = 60.0 / std::max(1.0, recipe.get("tempo", 120.0).to_float());
    const Variant tracks = recipe.get("tracks", Array());
    if (!tracks.is_array()) return fail("tracks must be a list");
    if (tracks.as_array().size() > MAX_TRACKS)
        return fail(format("a recipe holds at most %d tracks, this one %d", int64_t(MAX_TRACKS),
                           int64_t(tracks.as_array().size())));
    for (size_t ti = 0; ti < tracks.as_array().size(); ++ti) {
        const Variant track = tracks.as_array()[ti];
        if (!track.is_dict()) return fail(format("track %d is not a dictionary", int64_t(ti)));
        Voice base;
        // The fixed frequency goes into a duplicate, leaving the caller's recipe as it was. It
        // only has to pass the range check, since each note replaces it.
        Dictionary d = track.as_dict().duplicate();
        d["freq"] = 440.0;
        if (!read_voice(d, base, format("track %d", int64_t(ti)), error)) return Ref<AudioStream>();
        std::istringstream notes(track.as_dict().get("notes", "").to_string());
        double at = 0;
        for (String token; notes >> token;) {
            const size_t colon = token.find(':');
            const String name = token.substr(0, colon);
            double beats = 1;
            if (colon != String::npos) {
                char* end = nullptr;
                beats = std::strtod(token.c_str() + colon + 1, &end);
                // The number must fill the rest of the token: "C4:1x" stops at the x, and "C4:"
                // reads as 0 beats, so both fail.
                if (!end || *end || !(beats > 0 && beats <= 64))
                    return fail(format("track %d: bad length in '%s'", int64_t(ti), token));
            }
            const double length = beats * beat;
            if (name != "-") {
                const double f = note_frequency(name);
                if (f <= 0) return fail(format("track %d: '%s' is not a note", int64_t(ti), name));
                Voice v = base;
                v.freq = v.freq_end = f;
                v.start = at;
                v.length = length;
                voices.push_back(v);
            }
            // A rest only moves the time on: at tempo 120, "C4:1 -:1 E4:2" sounds C4 from 0 to 0.5
            // s and E4 from 1 to 2 s.
            at += length;
            if (at > MAX_SECONDS) return fail(format("track %d is longer than 60 seconds", int64_t(ti)));
        }
    }
    // Without a positive "seconds" the last voice to end sets the length, so rests at the end of a
    // track add nothing. A recipe with neither voices nor "seconds" fails below.
    double seconds = recipe.get("seconds", 0.0).to_float();
    if (seconds <= 0)
        for (const Voice& v : voices) seconds = std::max(seconds, v.start + v.length);
    if (!(seconds > 0 && seconds <= MAX_SECONDS)) return fail("a sound lasts more than 0 and at most 60 seconds");

    std::vector<double> mix(size_t(seconds * rate), 0.0);
    for (const Voice& v : voices) v.add_to(mix, rate);
    double peak = 0;
    for (double s : mix) peak = std::max(peak, std::abs(s));
    const double volume = std::clamp(recipe.get("volume", 0.8).to_float(), 0.0, 1.0);
    // With volume 0.8 and a peak of 2.5 the scale is 10485.44, putting the loudest sample at
    // 26214. Quiet mixes are raised as well, so gains only balance voices against each other. A
    // silent mix has peak 0 and skips the division.
    const double scale = peak > 0 ? volume * 32767.0 / peak : 0.0;

    Ref<AudioStream> out = Ref<AudioStream>::make();
    out->sample_rate = rate;
    out->channels = 1;
    out->loop = recipe.get("loop", false).to_bool();
    out->samples.resize(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) out->samples[i] = int16_t(std::lround(mix[i] * scale));
    return out;
}
