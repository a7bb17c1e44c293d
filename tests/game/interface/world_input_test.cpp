// Input in the main world through the real routing: Escape closes what is open, top-most first,
// and opens the settings only when nothing is; with the menus hidden, their place is the world's.
#include <gtest/gtest.h>

#include "engine/input/input_router.h"
#include "engine/ui/base_button.h"
#include "game/characters/player.h"
#include "game/simulation/game_system.h"
#include "game/interface/in_game_menu.h"
#include "game/interface/inventory/item_pop.h"
#include "game/interface/menu_manager.h"
#include "game/interface/settings_panel.h"

#include "tests/game/simulation/menu/menu_test_world.h"

// The three Escapes form one sequence on the same world, so each check depends on what the last
// key closed: first the item pop-up, then the inventory, then nothing is left and the settings
// open.
TEST(WorldInput, EscapeClosesTheItemPopUpThenTheMenusAndOnlyThenOpensTheSettings) {
    ShippedContent content;
    MenuTestWorld w;
    w.saving()->set_slot("1");
    w.open_world(12);
    Node* world = w.tree.get_current_scene();
    ASSERT_NE(world, nullptr);
    auto* menu = world->get_node_as<InGameMenu>("InGameMenu");
    auto* inventory_button = dynamic_cast<BaseButton*>(world->find_child("menu_inventory_button", true));
    auto* inventory = dynamic_cast<Control*>(world->get_node_or_null(NodePath("main_ui/CanvasLayer/UIInventory")));
    auto* pop = dynamic_cast<ItemPop*>(world->get_node_or_null(NodePath("main_ui/CanvasLayer/UIInventory/ItemPop")));
    ASSERT_TRUE(menu && inventory_button && inventory && pop);
    auto escape = [&] {
        // One call is a whole keystroke, press and release, followed by a step. A key left down
        // would carry over into the next call.
        InputRouter::dispatch(InputEvent::key(SDLK_ESCAPE, true));
        InputRouter::dispatch(InputEvent::key(SDLK_ESCAPE, false));
        w.step();
    };
    // The panel pointer may be null while no settings are open, so null counts as closed here.
    auto settings_open = [&] { return menu->get_panel() && menu->get_panel()->is_visible(); };

    inventory_button->emit_signal("pressed");
    ASSERT_TRUE(inventory->is_visible());
    // The pop-up is put up by hand, with no item chosen. Its visibility and its is_showing flag
    // are separate state, so both are set here and both must be cleared by the first Escape.
    pop->show();
    pop->is_showing = true;

    escape();
    EXPECT_FALSE(pop->is_visible());
    EXPECT_FALSE(pop->is_showing);
    EXPECT_TRUE(inventory->is_visible()) << "one Escape closes one thing";
    EXPECT_FALSE(settings_open());
    escape();
    EXPECT_FALSE(inventory->is_visible()) << "the menus close as a tap beside them does";
    EXPECT_FALSE(settings_open());
    escape();
    EXPECT_TRUE(settings_open());
}

// The button centres are gathered while the menus still show, because the collector skips whatever
// is hidden. The same points are then probed again after the tap on the eye button.
TEST(WorldInput, WithTheMenusHiddenATapWhereTheirButtonsStoodWalksThePlayer) {
    ShippedContent content;
    MenuTestWorld w;
    w.saving()->set_slot("1");
    w.open_world(12);
    Node* world = w.tree.get_current_scene();
    MenuManager* menus = MenuManager::get();
    auto* eye = dynamic_cast<Control*>(world->get_node_or_null(NodePath("main_ui/CanvasLayer/ShowMainMenuButton")));
    ASSERT_TRUE(world && menus && eye);
    // Every button of the main menus that shows, at its centre.
    std::vector<std::pair<String, Vector2>> spots;
    // A std::function rather than auto, since the lambda calls itself to walk the children.
    std::function<void(Node*)> collect = [&](Node* n) {
        if (auto* b = dynamic_cast<BaseButton*>(n); b && b->is_visible_in_tree())
            spots.push_back({b->get_name(), b->get_global_rect().center()});
        for (Node* c : n->get_children()) collect(c);
    };
    // Entries that hold no node, or one outside the tree, are passed over, as they have no place
    // on the screen.
    for (const auto& [name, menu] : menus->main_menu)
        if (Node* n = variant_as<Node>(menu); n && n->is_inside_tree()) collect(n);
    // With no spots the loops below would pass without checking anything.
    ASSERT_FALSE(spots.empty());
    // The baseline: each spot hits a control before the menus are hidden. Without it, finding
    // nothing there afterwards would prove nothing.
    for (const auto& [name, at] : spots) EXPECT_NE(w.router.find_control_at(at), nullptr) << name;

    const Vector2 eye_at = eye->get_global_rect().center();
    InputRouter::dispatch(InputEvent::mouse_button(eye_at, MOUSE_BUTTON_LEFT, true));
    InputRouter::dispatch(InputEvent::mouse_button(eye_at, MOUSE_BUTTON_LEFT, false));
    w.step();
    // A null result means that no control claims the point, which leaves the press to the world.
    // The message gives the path of whatever control still covers the spot.
    for (const auto& [name, at] : spots) {
        Control* under = w.router.find_control_at(at);
        EXPECT_EQ(under, nullptr) << name << " leaves " << (under ? under->get_path().str() : String());
    }
    Player* player = GameSystem::get()->player.get();
    ASSERT_NE(player, nullptr);
    // The player must be idle first, or the move state at the end could not be put down to the
    // tap.
    ASSERT_TRUE(player->is_player_in_given_state(Array{"idle"}));
    const Vector2 at = spots.front().second;
    InputRouter::dispatch(InputEvent::mouse_button(at, MOUSE_BUTTON_LEFT, true));
    InputRouter::dispatch(InputEvent::mouse_button(at, MOUSE_BUTTON_LEFT, false));
    w.step();
    EXPECT_TRUE(player->is_player_in_given_state(Array{"move"})) << spots.front().first;
}

// A menu opened by a tap and closed again stays closed whatever keys follow.
TEST(WorldInput, AClosedMenuStaysClosedWhenSpaceOrEnterFollows) {
    ShippedContent content;
    MenuTestWorld w;
    w.saving()->set_slot("1");
    w.open_world(12);
    Node* world = w.tree.get_current_scene();
    auto* button = dynamic_cast<Control*>(world->find_child("outdoor_menu_button", true));
    auto* outdoor = dynamic_cast<Control*>(world->find_child("outdoor_menu", true));
    ASSERT_TRUE(button && outdoor);
    const Vector2 at = button->get_global_rect().center();
    InputRouter::dispatch(InputEvent::mouse_button(at, MOUSE_BUTTON_LEFT, true));
    InputRouter::dispatch(InputEvent::mouse_button(at, MOUSE_BUTTON_LEFT, false));
    w.step();
    ASSERT_TRUE(outdoor->is_visible());
    // The order matters: Escape closes the menu, then Space and Enter try to bring it back. Those
    // keys commonly press a focused button, so a button that kept the focus from the tap would
    // show up here as a menu opening again.
    for (Key k : {SDLK_ESCAPE, SDLK_SPACE, SDLK_RETURN}) {
        InputRouter::dispatch(InputEvent::key(k, true));
        InputRouter::dispatch(InputEvent::key(k, false));
        w.step();
        EXPECT_FALSE(outdoor->is_visible()) << "after key " << int(k);
    }
}

TEST(WorldInput, ABarPanelClosedByItsButtonStaysClosedWhenSpaceOrEnterFollows) {
    ShippedContent content;
    MenuTestWorld w;
    w.saving()->set_slot("1");
    w.open_world(12);
    Node* world = w.tree.get_current_scene();
    auto* button = dynamic_cast<Control*>(world->find_child("CourseBoardButton", true));
    auto* panel = dynamic_cast<Control*>(world->find_child("CourseChoicePanel", true));
    ASSERT_TRUE(button && panel);
    const Vector2 at = button->get_global_rect().center();
    // The same button is clicked twice, first to open the panel and then to close it. Thirty steps
    // pass before each look, which leaves time for a change that takes several frames.
    for (bool open : {true, false}) {
        InputRouter::dispatch(InputEvent::mouse_button(at, MOUSE_BUTTON_LEFT, true));
        InputRouter::dispatch(InputEvent::mouse_button(at, MOUSE_BUTTON_LEFT, false));
        for (int i = 0; i < 30; ++i) w.step();
        ASSERT_EQ(panel->is_visible(), open);
    }
    // Escape is not in this list, since the second click has already closed the panel.
    for (Key k : {SDLK_SPACE, SDLK_RETURN}) {
        InputRouter::dispatch(InputEvent::key(k, true));
        InputRouter::dispatch(InputEvent::key(k, false));
        for (int i = 0; i < 30; ++i) w.step();
        EXPECT_FALSE(panel->is_visible()) << "after key " << int(k);
    }
}
