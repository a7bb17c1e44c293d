/*
 * Tests audio streams, the server's buses, players in a scene tree and the SDL backend. The
 * fixture gives the server a silent backend and keeps a raw pointer to it; a test then plays
 * sounds, steps the tree by fixed frames and reads back the gain and pause state the backend was
 * handed. The server is reached through a global accessor, so bus changes would carry over between
 * tests if the fixture did not reset them before and after. The stream and SDL tests need neither
 * tree nor server.
 */
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

#include "engine/audio/audio_server.h"
#include "engine/audio/audio_stream_player.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/core/file_access.h"
#include "engine/core/print.h"
#include "engine/scene/scene_tree.h"

namespace {
// Step length of advance(): 60 steps make a second, so advance(0.25) runs 15.
constexpr double FRAME = 1.0 / 60.0;

// The sample count is cut to a whole number: 0.25 s at 22050 Hz is 5512.5, so 5512 samples.
// Lengths are therefore compared with a tolerance.
Ref<AudioStream> tone(double seconds, bool loop = false) {
    Ref<AudioStream> s = Ref<AudioStream>::make();
    s->sample_rate = 22050;
    s->loop = loop;
    s->samples.resize(size_t(seconds * s->sample_rate));
    for (size_t i = 0; i < s->samples.size(); ++i)
        s->samples[i] = int16_t(8000 * std::sin(double(i) * 2 * M_PI * 440 / s->sample_rate));
    return s;
}

// A fresh silent backend for each test, restored to the default afterwards.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<NullAudioBackend>();
        // Taken before the move, which leaves the unique_ptr empty.
        null_ = backend.get();
        AudioServer::get().set_backend(std::move(backend));
        AudioServer::get().reset_buses();
    }
    void TearDown() override {
        // Runs before the fixture's members are destroyed, so the players in tree_ are still alive
        // when the backend changes. null_ must not be used after this.
        AudioServer::get().set_backend(nullptr);
        AudioServer::get().reset_buses();
    }
    void advance(double seconds) {
        // Rounded, not cut: if 0.35 / FRAME came out a hair under 21, a plain cast would lose a
        // frame.
        for (int i = 0, n = int(std::lround(seconds / FRAME)); i < n; ++i) tree_.step(FRAME);
    }
    AudioStreamPlayer* add_player(const Ref<AudioStream>& stream, const String& bus = "SFX") {
        auto* p = new AudioStreamPlayer();
        p->set_stream(stream);
        p->set_bus(bus);
        tree_.get_root()->add_child(p);
        return p;
    }

    SceneTree tree_;
    NullAudioBackend* null_ = nullptr;
};
}  // namespace

TEST(AudioStream, WavFilesRoundTripAndBadFilesLoadEmpty) {
    Ref<AudioStream> a = tone(0.25, true);
    Ref<AudioStream> b = Ref<AudioStream>::make();
    String error;
    ASSERT_TRUE(b->decode_wav(a->encode_wav(), &error)) << error;
    EXPECT_EQ(b->samples, a->samples);
    EXPECT_EQ(b->sample_rate, 22050);
    EXPECT_TRUE(b->loop);
    EXPECT_NEAR(b->get_length(), 0.25, 1e-4);

    // An 8-bit file: 128 is silence, 255 the top.
    Bytes eight = tone(0.01)->encode_wav();
    Ref<AudioStream> ref = tone(0.01);
    Bytes data;
    // Keeps the high byte and moves it from signed to unsigned: 0 becomes 128, and 8000 becomes 31
    // + 128 = 159.
    for (int16_t s : ref->samples) data.push_back(uint8_t((s >> 8) + 128));
    // Keeps the 44-byte header and drops the 16-bit samples, which the one-byte samples replace
    // below.
    eight.resize(44);
    eight[34] = 8;  // bits per sample
    // The data size is little-endian at offset 40. There are 220 samples of one byte, so the four
    // bytes are 220, 0, 0, 0.
    eight[40] = uint8_t(data.size()), eight[41] = uint8_t(data.size() >> 8), eight[42] = 0, eight[43] = 0;
    eight.insert(eight.end(), data.begin(), data.end());
    ASSERT_TRUE(b->decode_wav(eight, &error)) << error;
    EXPECT_EQ(b->frame_count(), ref->frame_count());
    // b was looping after the first decode, so decoding must also reset the flag.
    EXPECT_FALSE(b->loop);

    Bytes truncated = a->encode_wav();
    // The file now ends long before the 5512 samples it was encoded with.
    truncated.resize(60);
    for (const Bytes& bad : {Bytes{'R', 'I', 'F', 'F'}, truncated, Bytes(100, 0)}) {
        Ref<AudioStream> c = Ref<AudioStream>::make();
        EXPECT_FALSE(c->decode_wav(bad, &error));
        EXPECT_FALSE(error.empty());
    }

    std::vector<String> warnings;
    // The sink captures warnings by reference, so it has to be removed before that vector goes out
    // of scope.
    const int sink = add_print_sink([&](PrintChannel c, const String& t) {
        if (c == PrintChannel::WARNING) warnings.push_back(t);
    });
    const auto dir = std::filesystem::temp_directory_path() / "lifesim_audio_test";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(FileAccess::write_bytes((dir / "garbled.wav").string(), Bytes(64, 7)));
    Ref<AudioStream> missing = AudioStream::load_file((dir / "missing.wav").string());
    Ref<AudioStream> garbled = AudioStream::load_file((dir / "garbled.wav").string());
    remove_print_sink(sink);
    std::filesystem::remove_all(dir);
    // A failed load still gives a valid stream, just an empty one, plus one warning per file.
    ASSERT_TRUE(missing.is_valid() && garbled.is_valid());
    EXPECT_TRUE(missing->is_empty());
    EXPECT_TRUE(garbled->is_empty());
    EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(AudioTest, BusVolumesAndMuteSetTheGainOfPlayingSounds) {
    AudioServer& server = AudioServer::get();
    EXPECT_EQ(server.get_bus_index("Master"), 0);
    EXPECT_EQ(server.get_bus_index("Music"), 1);
    EXPECT_EQ(server.get_bus_index("SFX"), 2);
    EXPECT_DOUBLE_EQ(AudioServer::linear_to_db(1.0), 0.0);
    EXPECT_NEAR(AudioServer::linear_to_db(0.5), -6.0206, 1e-3);
    // Zero and negative volumes have no decibel value, so they map to a floor that converts back
    // to exactly 0.
    EXPECT_EQ(AudioServer::linear_to_db(0.0), AudioServer::SILENCE_DB);
    EXPECT_EQ(AudioServer::linear_to_db(-1.0), AudioServer::SILENCE_DB);
    EXPECT_EQ(AudioServer::db_to_linear(AudioServer::SILENCE_DB), 0.0);

    AudioStreamPlayer* music = add_player(tone(1.0, true), "Music");
    AudioStreamPlayer* click = add_player(tone(1.0), "SFX");
    music->play();
    click->play();
    ASSERT_EQ(null_->played().size(), 2u);
    // played() lists voices in the order they were started: music first, then the click.
    const VoiceId mv = null_->played()[0].voice, cv = null_->played()[1].voice;
    EXPECT_DOUBLE_EQ(null_->voice(mv)->gain, 1.0);

    server.set_bus_volume_db(1, AudioServer::linear_to_db(0.5));
    EXPECT_NEAR(null_->voice(mv)->gain, 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(null_->voice(cv)->gain, 1.0);
    // The Master gain multiplies that of the other buses: music 0.5 * 0.5 = 0.25, click 1.0 * 0.5
    // = 0.5.
    server.set_bus_volume_db(0, AudioServer::linear_to_db(0.5));
    EXPECT_NEAR(null_->voice(mv)->gain, 0.25, 1e-9);
    EXPECT_NEAR(null_->voice(cv)->gain, 0.5, 1e-9);
    server.set_bus_mute(2, true);
    EXPECT_EQ(null_->voice(cv)->gain, 0.0);
    // Minus infinity is stored as the finite floor, as the last check shows.
    server.set_bus_volume_db(1, -std::numeric_limits<double>::infinity());
    EXPECT_EQ(null_->voice(mv)->gain, 0.0);
    EXPECT_EQ(server.get_bus_volume_db(1), AudioServer::SILENCE_DB);
}

TEST_F(AudioTest, PlayersEndPauseAndLoopOnRealTime) {
    AudioStreamPlayer* once = add_player(tone(0.5));
    AudioStreamPlayer* looped = add_player(tone(0.5, true));
    AudioStreamPlayer* always = add_player(tone(0.5));
    always->set_process_mode(Node::PROCESS_MODE_ALWAYS);
    int finished = 0;
    once->connect("finished", Callable([&](const Array&) { ++finished; }));
    tree_.set_time_scale(4.0);  // sound follows real time, not the game's pace
    once->play();
    looped->play();
    always->play();
    // At the scaled pace this would be a full second, and the half-second clip would have ended.
    advance(0.25);
    EXPECT_TRUE(once->is_playing());
    EXPECT_NEAR(once->get_playback_position(), 0.25, 0.02);

    // A paused game pauses pausable players; a player that runs while paused goes on.
    tree_.set_paused(true);
    // The player that ignores the pause reaches 0.25 + 0.5 s, past its end, while the paused one
    // stays at 0.25.
    advance(0.5);
    EXPECT_TRUE(once->is_playing());
    EXPECT_NEAR(once->get_playback_position(), 0.25, 0.02);
    EXPECT_TRUE(null_->voice(null_->played()[0].voice)->paused);
    EXPECT_FALSE(always->is_playing());
    tree_.set_paused(false);

    // A paused stream keeps its place.
    looped->set_stream_paused(true);
    // The first player has 0.25 s left, so it ends here: the signal fires once and the backend no
    // longer knows its voice.
    advance(0.35);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(once->is_playing());
    EXPECT_EQ(null_->voice(null_->played()[0].voice), nullptr);
    // A player whose own stream is paused reports not playing, unlike one held by the paused tree,
    // which still reported playing above.
    EXPECT_FALSE(looped->is_playing());
    looped->set_stream_paused(false);
    advance(1.0);
    EXPECT_TRUE(looped->is_playing());

    // Nothing to play is nothing.
    AudioStreamPlayer* empty = add_player(Ref<AudioStream>::make());
    empty->play();
    add_player(Ref<AudioStream>())->play();
    EXPECT_FALSE(empty->is_playing());
    // The three voices are those started at the top: empty and null streams start none, and
    // resuming the looped player adds none.
    EXPECT_EQ(null_->played().size(), 3u);
}

TEST(SdlAudioBackend, PlaysOnTheDeviceWhenThereIsOne) {
    std::unique_ptr<SdlAudioBackend> sdl = SdlAudioBackend::open();
    if (!sdl) GTEST_SKIP() << "no audio device";
    Ref<AudioStream> s = tone(0.2);
    const VoiceId a = sdl->play(s, 1.0, 0.5, 0.0);
    const VoiceId b = sdl->play(s, 1.1, 0.5, 0.1);
    // 0 is the id returned when no voice was started, as the last two checks show.
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    sdl->set_paused(a, true);
    sdl->set_gain(b, 0.0);
    sdl->stop(a);
    sdl->stop(a);                                // an ended voice is ignored
    EXPECT_EQ(sdl->play(s, 1.0, 1.0, 5.0), 0u);  // past the end
    EXPECT_EQ(sdl->play(Ref<AudioStream>::make(), 1.0, 1.0, 0.0), 0u);
}
