#include <vector>

#include "engine/audio/audio_stream_player.h"
#include "engine/core/print.h"
#include "game/simulation/sound/world_sound.h"

#include "sound_test_world.h"

namespace {
using SoundManagerTest = SoundTestWorld;

double bus_db(int bus) { return AudioServer::get().get_bus_volume_db(bus); }
}  // namespace

TEST_F(SoundManagerTest, VolumesAreStoredLinearAndRestoredAtStart) {
    SoundManager* s = start();
    for (int bus = 0; bus < 3; ++bus) EXPECT_EQ(bus_db(bus), 0.0);
    EXPECT_FALSE(settings_written());
    EXPECT_EQ(s->music_player_pool.size(), 2u);
    EXPECT_EQ(s->sfx_player_pool.size(), 4u);
    EXPECT_EQ(s->music_player_pool[1].get()->get_name(), "MusicAudioStreamPlayer-1");
    EXPECT_EQ(s->sfx_player_pool[3].get()->get_name(), "SFXAudioStreamPlayer-3");

    s->set_volume(SoundManager::MUSIC, 0.5);
    EXPECT_NEAR(bus_db(1), -6.0206, 1e-3);
    EXPECT_TRUE(settings_written());
    s->set_volume(SoundManager::MUSIC, 0.25, false);
    EXPECT_DOUBLE_EQ(s->get_volume(SoundManager::MUSIC), 0.5);
    EXPECT_NEAR(s->get_volume(SoundManager::MUSIC, false), 0.25, 1e-9);
    // The bottom of the slider is silence, stored as 0.
    s->set_volume(SoundManager::SFX, 0.0);
    EXPECT_TRUE(AudioServer::get().is_bus_mute(2));
    EXPECT_EQ(AudioServer::get().bus_gain("SFX"), 0.0);
    EXPECT_EQ(s->get_volume(SoundManager::SFX, false), 0.0);
    s->set_volume(SoundManager::SFX, 0.8);
    EXPECT_FALSE(AudioServer::get().is_bus_mute(2));
    s->set_volume(SoundManager::MASTER, 0.0);

    // A new start reads what was stored.
    delete tree_;
    tree_ = nullptr;
    AudioServer::get().reset_buses();
    ConfigUtils::unload();
    s = start();
    EXPECT_NEAR(s->get_volume(SoundManager::MUSIC, false), 0.5, 1e-9);
    EXPECT_NEAR(s->get_volume(SoundManager::SFX, false), 0.8, 1e-9);
    EXPECT_EQ(s->get_volume(SoundManager::MASTER, false), 0.0);
    EXPECT_TRUE(AudioServer::get().is_bus_mute(0));
}

TEST_F(SoundManagerTest, TracksCrossFadeOnTheTwoPlayers) {
    SoundManager* s = start();
    Ref<AudioStream> a = tone(20, true, "a"), b = tone(20, true, "b");
    AudioStreamPlayer* p0 = s->music_player_pool[0].get();
    AudioStreamPlayer* p1 = s->music_player_pool[1].get();

    s->play_music(a);
    EXPECT_EQ(s->current_music_audio_player_index, 1);
    EXPECT_EQ(p1->get_stream(), a);
    EXPECT_DOUBLE_EQ(p1->get_volume_db(), 0.0);  // the first track is heard at full volume at once
    advance(5.0);
    EXPECT_DOUBLE_EQ(p0->get_volume_db(), SoundManager::FADED_OUT_DB);

    // The same track again: no restart.
    const double pos = p1->get_playback_position();
    s->play_music(a);
    EXPECT_GE(p1->get_playback_position(), pos);
    EXPECT_EQ(audio_->played().size(), 1u);

    s->play_music(b);
    EXPECT_EQ(s->current_music_audio_player_index, 0);
    EXPECT_EQ(audio_->played().back().path, "b");
    EXPECT_DOUBLE_EQ(audio_->played().back().from_sec, 0.0);
    advance(0.5);
    EXPECT_NEAR(p0->get_volume_db(), -20.0, 1.5);
    EXPECT_NEAR(p1->get_volume_db(), -20.0, 1.5);
    EXPECT_TRUE(p1->is_playing());
    advance(0.55);
    EXPECT_DOUBLE_EQ(p0->get_volume_db(), 0.0);
    EXPECT_FALSE(p1->is_playing());
    EXPECT_TRUE(p1->get_stream().is_null());
    // Music goes on while the game is paused.
    tree_->set_paused(true);
    const double before = p0->get_playback_position();
    advance(0.5);
    EXPECT_GT(p0->get_playback_position(), before);
}

TEST_F(SoundManagerTest, StopsAndOverlappingRequestsKeepTheRightTrack) {
    SoundManager* s = start();
    Ref<AudioStream> a = tone(20, true, "a"), b = tone(20, true, "b");
    AudioStreamPlayer* p0 = s->music_player_pool[0].get();
    AudioStreamPlayer* p1 = s->music_player_pool[1].get();

    s->play_music(a);
    advance(0.1);
    s->stop_music(false);
    EXPECT_FALSE(p1->is_playing());
    EXPECT_TRUE(p1->get_stream().is_null());
    EXPECT_EQ(s->current_music_audio_player_index, 1);

    // The next track goes to the other player, p0. Asked for again while it fades out after a
    // stop, it comes back and stays.
    s->play_music(a);
    EXPECT_EQ(s->current_music_player(), p0);
    advance(0.1);
    s->stop_music();
    advance(0.4);
    s->play_music(a);
    advance(2.0);
    EXPECT_TRUE(p0->is_playing());
    EXPECT_DOUBLE_EQ(p0->get_volume_db(), 0.0);

    // b goes to p1 while a fades out on p0; a asked for at once lands on p0 again. When the
    // fade-out begun for b's change would have ended, a still plays there.
    s->play_music(b);
    advance(0.3);
    s->play_music(a);
    advance(1.5);
    EXPECT_EQ(s->current_music_player(), p0);
    EXPECT_TRUE(p0->is_playing());
    EXPECT_EQ(p0->get_stream(), a);
    EXPECT_DOUBLE_EQ(p0->get_volume_db(), 0.0);
    EXPECT_FALSE(p1->is_playing());

    // An unreadable track leaves the music playing.
    std::vector<String> warnings;
    const int sink = add_print_sink([&](PrintChannel c, const String& t) {
        if (c == PrintChannel::WARNING) warnings.push_back(t);
    });
    s->play_music(Ref<AudioStream>::make());
    s->play_music(Ref<AudioStream>());
    remove_print_sink(sink);
    EXPECT_EQ(warnings.size(), 2u);
    advance(1.5);
    EXPECT_TRUE(p0->is_playing());
    EXPECT_EQ(p0->get_stream(), a);
}

TEST_F(SoundManagerTest, AFullEffectPoolDropsTheRequest) {
    SoundManager* s = start();
    Ref<AudioStream> click = tone(0.5, false, "click");
    for (int i = 0; i < 5; ++i) s->play_sfx(click, true);
    s->play_sfx(Ref<AudioStream>());
    ASSERT_EQ(audio_->played().size(), 4u);
    for (const auto& p : audio_->played()) {
        EXPECT_GE(p.pitch, 0.9);
        EXPECT_LE(p.pitch, 1.1);
    }
    advance(0.6);  // the four have ended
    s->play_sfx(click);
    EXPECT_EQ(audio_->played().size(), 5u);
    EXPECT_DOUBLE_EQ(audio_->played().back().pitch, 1.0);
    // Effects stop with the game.
    tree_->set_paused(true);
    advance(1.0);
    EXPECT_NE(audio_->voice(audio_->played().back().voice), nullptr);
}

TEST_F(SoundManagerTest, WorldSoundsPauseWhileMusicPlays) {
    SoundManager* s = start();
    auto* birds = new WorldSound();
    birds->set_stream(tone(30, true, "birds"));
    tree_->get_root()->add_child(birds);
    birds->play();
    ASSERT_EQ(s->audio_player2d_pool.size(), 1u);

    s->stop_music();  // no music: the world sounds are resumed, nothing else
    EXPECT_TRUE(birds->is_playing());
    s->play_music(tone(20, true, "theme"));
    EXPECT_TRUE(birds->get_stream_paused());
    s->play_music(s->current_music_player()->get_stream());  // the same track touches nothing
    EXPECT_TRUE(birds->get_stream_paused());

    // A world sound that becomes ready while music plays waits for the next change of track.
    auto* river = new WorldSound();
    river->set_stream(tone(30, true, "river"));
    tree_->get_root()->add_child(river);
    river->play();
    EXPECT_TRUE(river->is_playing());
    birds->free();
    s->play_music(tone(20, true, "other"));
    EXPECT_TRUE(river->get_stream_paused());
    EXPECT_EQ(s->audio_player2d_pool.size(), 1u);
    s->stop_music();
    EXPECT_TRUE(river->is_playing());
}
