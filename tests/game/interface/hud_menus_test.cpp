// The HUD in the running main world: hiding the menus takes the needs card with them and the eye
// toggle knows it; the sleep button keeps its size while the player sleeps.
#include <gtest/gtest.h>

#include "engine/ui/base_button.h"
#include "engine/ui/control.h"
#include "game/interface/hud/hide_main_menu_button.h"
#include "game/interface/hud/sleep_button.h"
#include "game/interface/menu_manager.h"

#include "tests/game/simulation/menu/menu_test_world.h"

namespace {

// Opens the main world in save slot "1" and drives its HUD the way a player would, then checks
// what the tree shows. Controls are found by node name below the root, while the eye toggle is
// reached through the menu manager. The tests change one control, step the world so that
// visibility and layout settle, and then compare with a value taken before the change.
struct HudMenus : testing::Test {
    ShippedContent content;
    MenuTestWorld w;
    MenuManager* menus = nullptr;

    void SetUp() override {
        w.saving()->set_slot("1");
        w.open_world(12);
        menus = MenuManager::get();
        // A fatal failure in SetUp keeps the test body from running, so the tests use menus
        // without another check.
        ASSERT_NE(menus, nullptr);
    }
    template <typename T>
    T* find(const char* name) const {
        // A missing node and a node of another type both come back as null, so callers assert the
        // result before use.
        Node* n = w.tree.get_root()->find_child(name, true);
        return dynamic_cast<T*>(n);
    }
};

TEST_F(HudMenus, HidingTheMenusTakesTheWholeNeedsCardAndTheEyeShowsThemHidden) {
    auto* card = find<Control>("StatusCard");
    auto* hide = find<HideMainMenuButton>("HideMainMenuButton");
    auto* eye = object_cast<BaseButton>(menus->show_main_menu_button.get());
    ASSERT_TRUE(card && hide && eye);
    ASSERT_TRUE(card->is_visible_in_tree());
    ASSERT_FALSE(eye->is_pressed());

    hide->press();
    w.step();
    EXPECT_FALSE(card->is_visible_in_tree()) << "no empty frame is left";
    EXPECT_TRUE(eye->is_pressed()) << "the next press of the eye shows the menus";

    // Unpressed means the menus are shown and pressed means they are hidden; the toggle is driven
    // both ways here.
    eye->set_pressed(false);  // as a press of the eye does
    w.step();
    EXPECT_TRUE(card->is_visible_in_tree());
    EXPECT_FALSE(eye->is_pressed());
    eye->set_pressed(true);
    w.step();
    EXPECT_FALSE(card->is_visible_in_tree());
}

TEST_F(HudMenus, TheSleepButtonKeepsItsSizeAsTheWakeUpButton) {
    auto* sleep = find<SleepButton>("SleepButton");
    auto* bar = find<Control>("ActivityBar");
    ASSERT_TRUE(sleep && bar);
    w.step();
    // Sizes and caption are kept from before the switch, so the test compares against the scene's
    // own layout and not against fixed numbers.
    const Vector2 button = sleep->get_size(), whole = bar->get_size();
    const String tip = sleep->get_tooltip_text();
    sleep->set_wakeup_text();
    w.step(2);
    EXPECT_EQ(sleep->get_size(), button);
    EXPECT_EQ(bar->get_size(), whole);
    EXPECT_EQ(sleep->get_tooltip_text(), sleep->wakeup_text) << "the wake-up caption is still given";
    EXPECT_TRUE(sleep->is_sleeping);
    sleep->set_sleep_text();
    w.step();
    EXPECT_EQ(sleep->get_tooltip_text(), tip);
    EXPECT_FALSE(sleep->is_sleeping);
}

}  // namespace
