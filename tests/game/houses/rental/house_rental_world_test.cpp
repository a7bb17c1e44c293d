/*
 * Starts a whole menu test world on the shipped content and lets the interface set the rental up
 * by itself. It then follows the player's route, pressing the HUD button and expecting the panel
 * to open.
 */
#include <gtest/gtest.h>

#include "engine/core/print.h"
#include "engine/ui/base_button.h"
#include "game/houses/rental/house_rental_feature_root.h"
#include "game/interface/menu_manager.h"

#include "tests/game/simulation/menu/menu_test_world.h"

TEST(HouseRentalInTheWorld, TheMainInterfaceSetsItUpAndTheHudButtonOpensIt) {
    ShippedContent content;
    MenuTestWorld w;
    std::vector<String> lines;
    // Keeps what is printed on channels other than LINE during start-up. The sink writes into the
    // local `lines`, so it has to be removed before that vector goes away.
    const int sink = add_print_sink([&](PrintChannel ch, const String& text) {
        if (ch != PrintChannel::LINE) lines.push_back(text);
    });
    w.saving()->set_slot("1");
    w.open_world(30);  // the interface sets the rental up 0.1 s after it starts
    remove_print_sink(sink);
    for (const String& line : lines) {
        EXPECT_EQ(line.find("依赖未注入完整"), String::npos) << line;
        EXPECT_EQ(line.find("缺少房屋出租周期节点"), String::npos) << line;
    }
    MenuManager* menus = MenuManager::get();
    ASSERT_NE(menus, nullptr);
    auto* entry = dynamic_cast<HouseRentalFeatureRoot*>(menus->house_rental_feature.get());
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->is_set_up());
    EXPECT_EQ(entry->get_scene_file_path(), HouseRentalFeatureRoot::SCENE);
    EXPECT_EQ(entry->get_controller()->get_offers().size(), 3u);

    Node* world = w.tree.get_current_scene();
    // A failed search also ends as null here, so the assert below covers both a missing button and
    // one of another type.
    auto* button = dynamic_cast<BaseButton*>(world->find_child("HouseRentalButton"));
    ASSERT_NE(button, nullptr);
    button->press();
    EXPECT_TRUE(entry->is_panel_open());
}
