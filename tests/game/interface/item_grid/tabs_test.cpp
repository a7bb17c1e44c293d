/*
 * Two items of different sub-categories go into the inventory, and a tab signal must then fill
 * only the page whose id matches. The widget receives the signal through the shared SignalManager,
 * so the autoloads are registered first, then the items added, then the tabs.
 */
#include "game/interface/item_grid/tabs.h"

#include <gtest/gtest.h>

#include "engine/scene/scene_tree.h"
#include "game/interface/item_grid/item_control.h"
#include "game/items/item_manager.h"
#include "game/simulation/services/signal_manager.h"
#include "game/simulation/simulation_autoloads.h"

#include "tests/game/items/item_fixture.h"

// The older tab widget: one page per tab, filled only when its own tab is announced.
TEST(Tabs, PagesFillTheirGridWhenTheirTabIsAnnounced) {
    ItemContentRoot root("tabs");
    root.item("resource/items_data/items/B1", "B1", R"("category_id": "物品", "sub_category_id": "food")");
    root.item("resource/items_data/items/B2", "B2", R"("category_id": "物品", "sub_category_id": "useable")");
    SceneTree tree;
    register_simulation_autoloads(&tree);
    ItemManager::get()->add_item("B1", 2);
    ItemManager::get()->add_item("B2", 1);
    auto* tabs = new Tabs();
    tree.get_root()->add_child(tabs);
    auto tab = [](const char* id) {
        Ref<Tab> t = Ref<Tab>::make();
        t->id = id;
        t->display_name = String("TAB_") + id;
        return t;
    };
    tabs->load_tabs({tab("x"), tab("y")});
    tabs->load_tabs({tab("food"), tab("useable")});  // the old pages go at once
    // No frame runs between the two load_tabs calls and this count, so pages whose removal was
    // deferred would still be here and give 4.
    ASSERT_EQ(tabs->get_child_count(), 2);
    Node* food = tabs->get_child(0);
    EXPECT_EQ(food->get_name(), "TAB_food");
    EXPECT_EQ(food->get_meta("id"), Variant("food"));
    tree.step(1.0 / 60.0);

    // The page with id "food" takes B1 alone; B2 has the same category but sub-category "useable",
    // and its own page stays empty until announced.
    SignalManager::get()->emit(SignalManager::CHANGED_CATEGORY_TAB, "物品", "food");
    auto* grid = food->get_node_as<GridItems>("GridItems");
    ASSERT_EQ(grid->get_child_count(), 1);
    EXPECT_EQ(dynamic_cast<ItemControl*>(grid->get_child(0))->current_item_slot->item_id, "B1");
    EXPECT_EQ(tabs->get_child(1)->get_node_as<GridItems>("GridItems")->get_child_count(), 0);
}
