/*
 * Tests the sound synth through its note table and its renderer. Recipes are written as JSON text,
 * turned into dictionaries by a helper and rendered to a stream; a refused recipe gives a null
 * stream and a message. The checks cover length, peak, repeatability and the wording of faults.
 */
#include "engine/audio/sound_synth.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

#include "engine/core/json.h"

namespace {
// A slip in a test's own JSON is reported here with the parser's message, so it is not mistaken
// for a recipe fault.
Dictionary recipe(const String& json) {
    String error;
    Variant v = JSON::parse(json, &error);
    EXPECT_TRUE(error.empty()) << error;
    return v.as_dict();
}

int peak(const Ref<AudioStream>& s) {
    int p = 0;
    // Widened to int because the magnitude of -32768 does not fit an int16_t.
    for (int16_t v : s->samples) p = std::max(p, std::abs(int(v)));
    return p;
}
}  // namespace

// A frequency of 0 means "not a note": H4, a missing octave, a two-digit octave and the rest sign
// all give it. Lower case is accepted, so c4 equals C4.
TEST(SoundSynth, NoteNames) {
    const std::pair<const char*, double> cases[] = {
        {"A4", 440.0}, {"A5", 880.0}, {"C4", 261.6256}, {"C#3", 138.5913}, {"Bb2", 116.5409},
        {"H4", 0.0},   {"C", 0.0},    {"C44", 0.0},     {"c4", 261.6256},  {"-", 0.0},
    };
    for (const auto& [name, hz] : cases) EXPECT_NEAR(SoundSynth::note_frequency(name), hz, 1e-3) << name;
}

TEST(SoundSynth, LayersAndTracksRenderToTheirLengthAndVolume) {
    String error;
    Ref<AudioStream> click = SoundSynth::render(recipe(R"({"rate": 22050, "volume": 0.5, "layers": [
            {"wave": "sine", "freq": 1000, "freq_end": 500, "length": 0.1, "release": 0.02},
            {"wave": "noise", "start": 0.05, "length": 0.1, "lowpass": 0.5, "gain": 0.5}]})"),
                                                &error);
    ASSERT_TRUE(click.is_valid()) << error;
    // The later layer ends last, at 0.05 + 0.1 = 0.15 s, which is 3307.5 frames cut to 3307.
    EXPECT_EQ(click->frame_count(), size_t(0.15 * 22050));
    // The volume sets the peak of the finished mix, about 16383, whatever the layers add up to.
    EXPECT_NEAR(peak(click), 0.5 * 32767, 1);
    EXPECT_FALSE(click->loop);
    EXPECT_LT(std::abs(click->samples.back()), 200);  // the release ends near silence

    Ref<AudioStream> again = SoundSynth::render(recipe(R"({"rate": 22050, "volume": 0.5, "layers": [
            {"wave": "sine", "freq": 1000, "freq_end": 500, "length": 0.1, "release": 0.02},
            {"wave": "noise", "start": 0.05, "length": 0.1, "lowpass": 0.5, "gain": 0.5}]})"),
                                                &error);
    // The noise layer gives this check its weight: its values must repeat from one render to the
    // next.
    EXPECT_EQ(again->samples, click->samples);  // the same recipe always makes the same file

    // Two beats of rest and three notes at 120 beats a minute, looping.
    Ref<AudioStream> tune = SoundSynth::render(recipe(R"({"rate": 8000, "loop": true, "tempo": 120, "tracks": [
            {"wave": "triangle", "notes": "-:2 C4 E4:0.5 G4:1.5"}]})"),
                                               &error);
    ASSERT_TRUE(tune.is_valid()) << error;
    EXPECT_TRUE(tune->loop);
    // A beat is 60 / 120 = 0.5 s and a note without a length lasts one beat: 2 + 1 + 0.5 + 1.5 = 5
    // beats, or 2.5 s.
    EXPECT_NEAR(tune->get_length(), 2.5, 1e-3);
    // Two beats are one second, so 8000 samples at this rate.
    for (size_t i = 0; i < 8000; ++i) ASSERT_EQ(tune->samples[i], 0) << i;  // the rest
}

TEST(SoundSynth, BadRecipesNameTheirFault) {
    // Pairs a recipe with a fragment its message must contain. An empty layer list has no length,
    // and is refused with the same message as one that is too long.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"layers": [{"wave": "hum", "length": 0.1}]})", "unknown wave 'hum'"},
        {R"({"layers": [{"freq": -5, "length": 0.1}]})", "frequencies"},
        {R"({"layers": [{"length": 90}]})", "60 seconds"},
        {R"({"rate": 100, "layers": [{"length": 0.1}]})", "rate"},
        {R"({"tracks": [{"notes": "C4 X9"}]})", "'X9' is not a note"},
        {R"({"tracks": [{"notes": "C4:zero"}]})", "bad length in 'C4:zero'"},
        {R"({"layers": []})", "at most 60 seconds"},
        {R"({"layers": 3})", "layers must be a list"},
    };
    for (const auto& [json, fault] : cases) {
        SCOPED_TRACE(json);
        String error;
        EXPECT_TRUE(SoundSynth::render(recipe(json), &error).is_null());
        EXPECT_NE(error.find(fault), String::npos) << error;
    }
    // A long recipe of many full-length layers or tracks is refused before it is mixed.
    String layers, tracks;
    // The first item gets no comma, so the text stays valid JSON. Mixing 200 layers of 60 s at
    // 48000 Hz would mean 576 million samples.
    for (int i = 0; i < 200; ++i) layers += String(i ? "," : "") + R"({"length": 60})";
    for (int i = 0; i < 9; ++i) tracks += String(i ? "," : "") + R"({"notes": "C4:64"})";
    const std::pair<String, const char*> heavy[] = {
        {R"({"rate": 48000, "layers": [)" + layers + "]}", "at most 32 layers, this one 200"},
        {R"({"tracks": [)" + tracks + "]}", "at most 8 tracks, this one 9"},
    };
    for (const auto& [json, fault] : heavy) {
        String error;
        EXPECT_TRUE(SoundSynth::render(recipe(json), &error).is_null());
        EXPECT_NE(error.find(fault), String::npos) << error;
    }
}
