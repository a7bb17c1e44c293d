// Entering and leaving a world through the transition with fast presses: the slot chosen first
// is the one the world plays and saves, a slot being entered is not deleted, and no press or
// key reaches the old scene until the new one is shown.
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

#include "engine/input/input_event.h"
#include "engine/ui/button.h"
#include "game/interface/in_game_menu.h"
#include "game/interface/settings_panel.h"
#include "game/simulation/menu/confirmation_modal.h"
#include "game/simulation/menu/save_slot_row.h"
#include "game/simulation/services/transition_manager.h"

#include "menu_test_world.h"

namespace {

// The scene loads on a worker, so the wait is bounded in real time, not in frames.
bool finish_transition(MenuTestWorld& w) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (TransitionManager::get()->is_transitioning() && std::chrono::steady_clock::now() < deadline) {
        w.step();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return !TransitionManager::get()->is_transitioning();
}

// A press and release of the left button at the middle of a control, as the window gives them.
void click(Control* c) {
    const Vector2 at = c->get_global_rect().center();
    InputRouter::dispatch(InputEvent::mouse_button(at, MOUSE_BUTTON_LEFT, true));
    InputRouter::dispatch(InputEvent::mouse_button(at, MOUSE_BUTTON_LEFT, false));
}

String scene_name(MenuTestWorld& w) {
    return w.tree.get_current_scene() ? w.tree.get_current_scene()->get_name() : String();
}

}  // namespace

TEST(WorldEntry, TheFirstChoiceHoldsAndNothingElseReachesTheMenuDuringTheFade) {
    ShippedContent content;
    MenuTestWorld w;
    MainMenu* menu = w.open_menu();
    menu->_on_start_button_pressed();
    ASSERT_EQ(w.saving()->create_new_slot(), "1");
    ASSERT_EQ(w.saving()->create_new_slot(), "2");
    menu->refresh_slots();
    w.step();
    w.saving()->flush_pending_writes();
    const Bytes slot1 = [&] {
        Bytes b;
        FileAccess::read_bytes(SavingManager::slot_file_path("1"), b);
        return b;
    }();

    click(menu->get_slot_row(2)->get_load_button());
    ASSERT_TRUE(TransitionManager::get()->is_transitioning());
    EXPECT_EQ(w.saving()->save_slot, "2");
    w.step(10);
    // Every later press, whether through the window or from code, leaves the choice alone.
    click(menu->get_slot_row(1)->get_load_button());
    click(menu->get_slot_row(1)->get_delete_button());
    InputRouter::dispatch(InputEvent::key(SDLK_ESCAPE, true));
    menu->_on_load_button_pressed(1);
    menu->_on_tutorial_button_pressed();
    menu->_on_delete_button_pressed(2);
    EXPECT_EQ(w.saving()->save_slot, "2");
    EXPECT_FALSE(menu->get_dialog()->is_open);
    EXPECT_TRUE(menu->slot_to_delete.empty());
    // The slot being entered is not deleted, even from code.
    EXPECT_FALSE(w.saving()->delete_slot("2"));
    EXPECT_TRUE(w.saving()->slot_exists("2"));
    EXPECT_TRUE(w.saving()->_load_metadata().has("2"));

    ASSERT_TRUE(finish_transition(w));
    EXPECT_EQ(scene_name(w), MainWorldRoot::SCENE);
    // A slot switched under the running world does not receive its saves.
    w.saving()->set_slot("1");
    w.save_and_wait();
    Bytes after;
    ASSERT_TRUE(FileAccess::read_bytes(SavingManager::slot_file_path("1"), after));
    EXPECT_EQ(after, slot1);
}

TEST(WorldEntry, TheTutorialSavesOnlyIntoItsOwnSlot) {
    ShippedContent content;
    MenuTestWorld w;
    MainMenu* menu = w.open_menu();
    ASSERT_EQ(w.saving()->create_new_slot(), "1");
    menu->refresh_slots();
    w.step();
    menu->_on_tutorial_button_pressed();
    menu->_on_start_button_pressed();
    menu->_on_load_button_pressed(1);  // the press that made the tutorial save into slot 1
    ASSERT_TRUE(finish_transition(w));
    ASSERT_EQ(scene_name(w), TutorialWorldRoot::SCENE);
    w.saving()->flush_pending_writes();
    Bytes slot1;
    ASSERT_TRUE(FileAccess::read_bytes(SavingManager::slot_file_path("1"), slot1));
    w.saving()->set_slot("1");
    w.save_and_wait();
    Bytes after;
    ASSERT_TRUE(FileAccess::read_bytes(SavingManager::slot_file_path("1"), after));
    EXPECT_EQ(after, slot1);
    EXPECT_TRUE(w.saving()->slot_exists(SavingManager::TUTORIAL_SLOT));
}

TEST(WorldEntry, ThePauseCannotOpenDuringTheFadeAndTheMenuAlwaysRuns) {
    ShippedContent content;
    MenuTestWorld w;
    w.open_menu();
    ASSERT_EQ(w.saving()->create_new_slot(), "1");
    w.open_world(3);
    auto* pause = dynamic_cast<InGameMenu*>(w.tree.get_current_scene()->find_child("InGameMenu"));
    ASSERT_NE(pause, nullptr);
    pause->_on_menu_button_pressed();
    ASSERT_NE(pause->get_panel(), nullptr);
    pause->get_panel()->_on_back_home_button_pressed();
    ASSERT_TRUE(TransitionManager::get()->is_transitioning());
    EXPECT_FALSE(w.tree.is_paused());
    // Escape and the gear through the window during the fade.
    w.step(5);
    InputRouter::dispatch(InputEvent::key(SDLK_ESCAPE, true));
    if (auto* gear = pause->get_node_as<Control>("MenuButton")) click(gear);
    EXPECT_FALSE(w.tree.is_paused());
    EXPECT_FALSE(pause->is_open());
    // Whatever pauses the world on its way out, the menu starts running.
    w.tree.set_paused(true);
    ASSERT_TRUE(finish_transition(w));
    ASSERT_EQ(scene_name(w), "MainMenu");
    EXPECT_FALSE(w.tree.is_paused());
}
