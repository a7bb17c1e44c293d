/*
 * Checks the sound components by reading the audio backend's record of what was played, with its
 * path, pitch and voice. Button sounds are set off by signals and presses, while timed sounds are
 * set off by giving the component a game time and emitting its timer's signal by hand. The cases
 * cover which player carries a sound, which buttons are wired up, and when a sound has to stay
 * silent.
 */
#include <vector>

#include "engine/audio/audio_stream_player.h"
#include "engine/core/file_access.h"
#include "engine/core/print.h"
#include "engine/scene/timer.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/simulation/sound/button_sfx_component.h"
#include "game/simulation/sound/install_sound.h"
#include "game/simulation/sound/timing_sound.h"

#include "sound_test_world.h"

namespace {
using SoundComponentTest = SoundTestWorld;
}  // namespace

TEST_F(SoundComponentTest, ButtonSoundsPlayThroughThePool) {
    start();
    auto* button = new Button();
    auto* sfx = new ButtonSFXComponent();
    sfx->click_sfx = tone(0.2, false, "click");
    sfx->hover_sfx = tone(0.2, false, "hover");
    button->add_child(sfx);
    auto* label = new Label();
    // This component sits under a Label rather than a Button. It must be harmless there and add
    // nothing to the two sounds expected below.
    auto* silent = new ButtonSFXComponent();
    silent->click_sfx = tone(0.2, false, "never");
    label->add_child(silent);
    tree_->get_root()->add_child(button);
    tree_->get_root()->add_child(label);

    button->emit_signal("mouse_entered");
    button->press();
    ASSERT_EQ(audio_->played().size(), 2u);
    EXPECT_EQ(audio_->played()[0].path, "hover");
    EXPECT_DOUBLE_EQ(audio_->played()[0].pitch, 1.0);
    EXPECT_EQ(audio_->played()[1].path, "click");
    // A click may vary in pitch by a tenth either way, so a range is checked; the hover sound
    // above must play at exactly 1.0.
    EXPECT_GE(audio_->played()[1].pitch, 0.9);
    EXPECT_LE(audio_->played()[1].pitch, 1.1);
}

TEST_F(SoundComponentTest, InstalledClicksUseTheirOwnPlayer) {
    start();
    // The sound comes from a file under a content root of the test's own.
    const String content = dir_ + "/content";
    std::filesystem::create_directories(content + "/sound");
    ASSERT_TRUE(FileAccess::write_bytes(content + "/sound/click.wav", tone(0.3)->encode_wav()));
    const String saved_root = Paths::content_root();
    // The content root is shared by the process. It is restored after the last press and before
    // the first ASSERT that follows, so an early return there cannot leave later tests with this
    // folder.
    Paths::set_content_root(content);

    auto* panel = new Node();
    auto* bar = new Node();
    bar->set_name("Bar");
    for (int i = 0; i < 2; ++i) bar->add_child(new Button());
    bar->add_child(new Label());
    panel->add_child(bar);
    auto* lone = new Button();
    lone->set_name("Lone");
    panel->add_child(lone);
    auto* install = new InstallSound();
    install->click_sfx_res = "res://sound/click.wav";
    // The two lists work differently: this one names a parent whose child buttons get the sound,
    // the next one names the buttons themselves. An entry may be a path relative to the installer
    // or the node itself. The installer is added after the others, so "../Bar" already exists when
    // it enters the tree.
    install->parent_node_list = Array{NodePath("../Bar")};
    install->self_node_list = Array{Variant(lone)};
    panel->add_child(install);
    tree_->get_root()->add_child(panel);
    auto* late = new Button();
    bar->add_child(late);

    dynamic_cast<Button*>(bar->get_child(0))->press();
    // The tone lasts 0.3 s, so it is still playing when the second press comes at 0.1 s.
    advance(0.1);
    lone->press();  // restarts the sound
    late->press();  // added after install: silent
    Paths::set_content_root(saved_root);
    ASSERT_EQ(audio_->played().size(), 2u);
    EXPECT_EQ(audio_->played()[0].path, "sound/click.wav");
    // The first voice is gone and the second is live: the press restarted one player instead of
    // adding another sound on top. The pool's players stay idle throughout.
    EXPECT_EQ(audio_->voice(audio_->played()[0].voice), nullptr);
    EXPECT_NE(audio_->voice(audio_->played()[1].voice), nullptr);
    for (const auto& w : sounds_->sfx_player_pool) EXPECT_FALSE(w.get()->is_playing());
}

TEST_F(SoundComponentTest, TimedSoundsPlayOnlyInsideTheirWindow) {
    struct Case {
        double t;
        bool reverse;
        bool may_play;
    };
    // The window lies strictly between 36 and 144, so 37 and 143 may play but 36 and 144 may not.
    // Times wrap at 360: 397 counts as 37. In reverse the times outside the window may play, such
    // as 20 and 200, but 36 is still refused, so that edge belongs to neither side.
    const std::vector<Case> cases{
        {37, false, true}, {36, false, false}, {144, false, false}, {143, false, true}, {360 + 37, false, true},
        {20, true, true},  {200, true, true},  {36, true, false},   {100, true, false},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "t=" << c.t << " reverse=" << c.reverse);
        TimingSound sound;
        sound.reverse_time = c.reverse;
        EXPECT_FALSE(sound.can_play_sound);
        sound.on_game_time_changed(c.t);
        EXPECT_EQ(sound.can_play_sound, c.may_play);
    }

    // The timer starts a sound that may play; without a game logic the clock never lets it.
    auto* sound = new TimingSound();
    sound->set_stream(tone(1.0, false, "crickets"));
    tree_->get_root()->add_child(sound);
    // Emitting the signal by hand avoids waiting for the timer. Nothing plays here because
    // can_play_sound starts as false and no time has been given yet.
    sound->get_timer()->emit_signal("timeout");
    EXPECT_TRUE(audio_->played().empty());
    sound->on_game_time_changed(50);
    sound->get_timer()->emit_signal("timeout");
    ASSERT_EQ(audio_->played().size(), 1u);
    sound->on_game_time_changed(200);
    EXPECT_TRUE(sound->is_playing());  // leaving the window stops nothing
}

// The installer gets a button but no click_sfx_res. The press must stay silent in every build,
// while the error line is checked in debug builds only.
TEST_F(SoundComponentTest, AnInstallWithoutASoundIsReportedAndSilent) {
    start();
    std::vector<String> errors;
    const int sink = add_print_sink([&](PrintChannel c, const String& t) {
        if (c == PrintChannel::ERROR) errors.push_back(t);
    });
    auto* panel = new Node();
    auto* button = new Button();
    button->set_name("Only");
    panel->add_child(button);
    auto* install = new InstallSound();
    install->self_node_list = Array{NodePath("../Only")};
    panel->add_child(install);
    tree_->get_root()->add_child(panel);
    button->press();
    // The sink refers to the local errors list, so it is removed before the checks, one of which
    // can leave the test early.
    remove_print_sink(sink);
    EXPECT_TRUE(audio_->played().empty());
#ifdef LIFESIM_DEBUG_BUILD
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(InstallSound::MISSING_PATH_MESSAGE), String::npos);
#endif
}
