/*
 * Drives the settings overlay of a running world: opens and closes it, saves from it, changes the
 * volumes and goes back to the main menu. A fixture opens the world on slot 1 and finds the
 * in-game menu node, which hands out the overlay layer, the panel and the guide book viewer. Input
 * goes in as key events, emitted signals or direct handler calls, and frames are stepped by hand.
 * Saves finish apart from the frames, so tests flush pending writes before they look at a file or
 * at the reported outcome.
 */
#include <chrono>
#include <filesystem>
#include <thread>
#include <gtest/gtest.h>

#include "engine/input/input_event.h"
#include "engine/input/input_router.h"
#include "engine/ui/button.h"
#include "engine/ui/h_slider.h"
#include "engine/ui/label.h"
#include "engine/core/file_access.h"
#include "game/interface/home_settings_panel.h"
#include "game/interface/in_game_menu.h"
#include "game/interface/settings_panel.h"
#include "game/interface/volume_rows.h"
#include "game/interface/widget_layout.h"
#include "game/onboarding/guide_visiting.h"
#include "game/simulation/services/sound_manager.h"
#include "game/simulation/services/transition_manager.h"

#include "menu_test_world.h"

namespace {

// Member order matters: the content root is switched before the world is built and, as members are
// destroyed in reverse, restored after the world's teardown. menu stays null when the scene or its
// InGameMenu node is not found.
struct PauseWorld {
    ShippedContent content;
    MenuTestWorld w;
    InGameMenu* menu = nullptr;

    PauseWorld() {
        // The slot is chosen first because the world opens on the current one.
        w.saving()->set_slot("1");
        w.open_world(3);
        if (Node* world = w.tree.get_current_scene()) menu = world->get_node_as<InGameMenu>("InGameMenu");
    }
    void press_esc() {
        InputRouter::dispatch(InputEvent::key(SDLK_ESCAPE, true));
        InputRouter::dispatch(InputEvent::key(SDLK_ESCAPE, false));
        w.step();
    }
    bool panel_shown() const { return menu->get_panel() && menu->get_panel()->is_visible(); }
};

}  // namespace

TEST(PauseOverlay, GearAndEscOpenAndCloseItOverThePausedWorld) {
    PauseWorld p;
    ASSERT_NE(p.menu, nullptr);
    EXPECT_EQ(p.menu->get_overlay(), nullptr);
    p.menu->get_gear()->emit_signal("pressed");
    CanvasLayer* layer = p.menu->get_overlay();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->get_name(), "SettingsPanelLayer");
    EXPECT_EQ(layer->get_layer(), 100);
    EXPECT_EQ(layer->get_parent(), p.w.tree.get_current_scene());
    EXPECT_TRUE(p.panel_shown());
    EXPECT_TRUE(p.menu->get_dim()->is_visible());
    EXPECT_TRUE(p.menu->get_gear()->is_disabled());
    EXPECT_TRUE(p.w.tree.is_paused());

    // The gear while the overlay shows does nothing; ESC closes it as its close button does.
    p.menu->_on_menu_button_pressed();
    EXPECT_EQ(p.menu->get_overlay(), layer);
    EXPECT_TRUE(p.panel_shown());
    p.press_esc();
    EXPECT_FALSE(p.panel_shown());
    EXPECT_FALSE(p.menu->get_dim()->is_visible());
    EXPECT_FALSE(p.menu->get_gear()->is_disabled());
    EXPECT_FALSE(p.w.tree.is_paused());
    // ESC opens the same overlay again.
    p.press_esc();
    EXPECT_EQ(p.menu->get_overlay(), layer);
    EXPECT_TRUE(p.panel_shown());
    EXPECT_TRUE(p.w.tree.is_paused());
    p.menu->get_panel()->_on_close_button_pressed();
    EXPECT_FALSE(p.w.tree.is_paused());
    EXPECT_FALSE(p.menu->get_gear()->is_disabled());
}

TEST(PauseOverlay, TheGuideBookGivesWayBackToThePausedPanel) {
    PauseWorld p;
    ASSERT_NE(p.menu, nullptr);
    p.menu->_on_menu_button_pressed();
    SettingsPanel* panel = p.menu->get_panel();
    // The default book has pages, so the button works and opens the book over the paused world.
    auto* button = widget_layout::unique<Button>(panel, "GuideVisitingButton");
    EXPECT_TRUE(GuideVisiting::has_pages());
    EXPECT_FALSE(button->is_disabled());
    button->press();
    auto* viewer = dynamic_cast<GuideVisiting*>(p.menu->get_viewer());
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->get_parent(), p.menu->get_overlay());
    // The tree is paused here, so a viewer in a pausable mode would get no frames; the 12 steps
    // below run with the pause still on.
    EXPECT_EQ(viewer->get_process_mode(), Node::PROCESS_MODE_ALWAYS);
    EXPECT_TRUE(viewer->is_visible());
    EXPECT_FALSE(panel->is_visible());
    EXPECT_TRUE(p.w.tree.is_paused());
    p.w.step(12);
    EXPECT_EQ(viewer->get_current_tab(), 0);
    EXPECT_EQ(viewer->get_valid_tabs().size(), 5u);
    // Closing the book shows the panel, still paused; ESC in the book does the same.
    widget_layout::unique<Button>(viewer, "CloseButton")->press();
    EXPECT_TRUE(panel->is_visible());
    EXPECT_FALSE(viewer->is_visible());
    EXPECT_TRUE(p.w.tree.is_paused());
    panel->_on_guide_visiting_button_pressed();
    EXPECT_EQ(p.menu->get_viewer(), viewer);
    p.press_esc();
    EXPECT_TRUE(panel->is_visible());
    EXPECT_FALSE(viewer->is_visible());
    EXPECT_TRUE(p.w.tree.is_paused());
}

TEST(PauseOverlay, SaveCaptionTellsTheOutcomeOfTheWrite) {
    PauseWorld p;
    ASSERT_NE(p.menu, nullptr);
    p.menu->_on_menu_button_pressed();
    SettingsPanel* panel = p.menu->get_panel();
    Button* save = panel->get_save_button();
    // The slot's file written, then a write that fails: a folder stands where the file goes.
    const String path = SavingManager::slot_file_path("1");
    // Success runs first, as the failing pass swaps the written file for a folder and leaves it
    // there until the end.
    for (bool writable : {true, false}) {
        SCOPED_TRACE(writable);
        if (!writable) {
            // The file has to go first, since a folder cannot be created over it. The inner folder
            // keeps the outer one non-empty, so a file cannot be renamed over it.
            std::filesystem::remove(path);
            std::filesystem::create_directories(path + "/blocked");
        }
        panel->_on_save_game_button_pressed();
        // The press alone reports nothing: the caption changes after the write has ended and
        // frames have passed to pick up its result.
        EXPECT_EQ(save->get_text(), SettingsPanel::SAVE_CAPTION);
        p.w.saving()->flush_pending_writes();
        p.w.step(2);
        EXPECT_EQ(save->get_text(),
                  writable ? SettingsPanel::SAVE_SUCCESS_CAPTION : SettingsPanel::SAVE_FAILED_CAPTION);
        // The caption goes back after 1.2 s, while the game stays paused.
        p.w.step(80);
        // 80 frames of 1/60 s are about 1.33 s, a little over the caption's time.
        EXPECT_EQ(save->get_text(), SettingsPanel::SAVE_CAPTION);
        EXPECT_TRUE(p.w.tree.is_paused());
    }
    std::filesystem::remove_all(path);
}

TEST(PauseOverlay, SlidersShowWholePercentagesAndKeepTheVolumes) {
    PauseWorld p;
    ASSERT_NE(p.menu, nullptr);
    p.menu->_on_menu_button_pressed();
    SettingsPanel* panel = p.menu->get_panel();
    auto* music = widget_layout::unique<HSlider>(panel, "VolumeSlider");
    auto* music_value = widget_layout::unique<Label>(panel, "VolumeValue");
    auto* sfx = widget_layout::unique<HSlider>(panel, "SoundEffectSlider");
    auto* sfx_value = widget_layout::unique<Label>(panel, "SoundEffectValue");
    ASSERT_TRUE(music && music_value && sfx && sfx_value);
    // Percentages are cut, not rounded: 55.5 shows as 55.
    music->set_value(0.555);
    EXPECT_EQ(music_value->get_text(), "55");
    // 0.29 * 100 is 28.999999999999996 in a double, so a bare cast to int would show 28.
    sfx->set_value(0.29);
    EXPECT_EQ(sfx_value->get_text(), "29");
    EXPECT_NEAR(SoundManager::get()->get_volume(SoundManager::MUSIC), 0.555, 1e-9);
    EXPECT_NEAR(ConfigUtils::get_setting("audio_settings", "sfx").to_float(), 0.29, 1e-9);
    for (auto [v, text] : {std::pair{0.0, "0"}, {1.0, "100"}, {0.999, "99"}})
        EXPECT_EQ(volume_rows::percent_text(v), text) << v;
}

TEST(PauseOverlay, BackHomeResumesSavesAndReturnsToTheMainMenu) {
    PauseWorld p;
    ASSERT_NE(p.menu, nullptr);
    p.menu->_on_menu_button_pressed();
    ASSERT_TRUE(p.w.tree.is_paused());
    p.menu->get_panel()->_on_back_home_button_pressed();
    EXPECT_FALSE(p.w.tree.is_paused());
    // A fixed number of frames could run out before the scene has loaded, so the loop also sleeps
    // and is bounded in real time. After 30 s it gives up, and the scene check below fails instead
    // of the test hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (TransitionManager::get()->is_transitioning() && std::chrono::steady_clock::now() < deadline) {
        p.w.step();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_NE(dynamic_cast<MainMenu*>(p.w.tree.get_current_scene()), nullptr);
    p.w.saving()->flush_pending_writes();
    EXPECT_TRUE(p.w.saving()->slot_exists("1"));
}

TEST(HomeSettingsPanel, BackHomeReloadsTheMenuAndLeavesTheLastSlotPlayedAsItWas) {
    PauseWorld p;
    // Steps once before it asks, so a transition that needs a frame to get going is not missed. It
    // then flushes, so that the slot file is complete when it is read.
    auto settle = [&p] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        do p.w.step();
        while (TransitionManager::get()->is_transitioning() && std::chrono::steady_clock::now() < deadline);
        p.w.saving()->flush_pending_writes();
    };
    p.menu->_on_menu_button_pressed();
    p.menu->get_panel()->_on_back_home_button_pressed();
    settle();
    const String file = SavingManager::slot_file_path("1");
    auto bytes = [&file] {
        Bytes b;
        // A fatal assertion cannot be used in a lambda that returns a value, so a failed read is
        // recorded and the test goes on; an empty result stops it at the check on played.
        EXPECT_TRUE(FileAccess::read_bytes(file, b)) << file;
        return b;
    };
    const Bytes played = bytes();
    ASSERT_FALSE(played.empty());

    auto* menu = dynamic_cast<MainMenu*>(p.w.tree.get_current_scene());
    ASSERT_NE(menu, nullptr);
    menu->_on_settings_button_pressed();
    auto* back = dynamic_cast<Button*>(menu->find_child("BackHomeButton"));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->is_visible_in_tree());
    back->emit_signal("pressed");
    settle();
    auto* again = dynamic_cast<MainMenu*>(p.w.tree.get_current_scene());
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, menu);  // the menu was entered anew
    EXPECT_FALSE(p.w.tree.is_paused());
    EXPECT_EQ(bytes(), played);
}
