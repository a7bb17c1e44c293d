#include "game/careers/travel/waybill_panel.h"

#include <gtest/gtest.h>

#include "engine/core/random.h"

#include "tests/game/items/inventory_world.h"

namespace {

using WaybillPanelTest = InventoryWorld;

TEST_F(WaybillPanelTest, OffersTwoGoodsAtAFluctuatedPriceAndSellsOne) {
    Random::seed(9);
    auto* panel = new WaybillPanel();
    world->add_child(panel);
    EXPECT_FALSE(panel->is_visible());
    panel->update_ui1("G1", "G2");
    EXPECT_TRUE(panel->is_visible());
    EXPECT_GE(panel->get_price(0), 8);
    EXPECT_LE(panel->get_price(0), 12);
    EXPECT_GE(panel->get_price(1), 4);
    EXPECT_LE(panel->get_price(1), 6);

    // Without a pick, or with too little gold, nothing changes.
    player->set_current_gold(0);
    EXPECT_FALSE(panel->confirm());
    panel->select(0);
    panel->set_amount(5000);
    EXPECT_EQ(panel->get_amount(), WaybillPanel::MAX_AMOUNT);
    panel->set_amount(3);
    EXPECT_FALSE(panel->confirm());
    EXPECT_EQ(items->get_item_count("G1"), 0);

    player->set_current_gold(1000);
    ASSERT_TRUE(panel->confirm());
    EXPECT_EQ(player->current_gold(), 1000 - 3 * panel->get_price(0));
    EXPECT_EQ(items->get_item_count("G1"), 3);
    EXPECT_EQ(items->get_item_count("G2"), 0);
    const ObjectID id = panel->get_instance_id();
    tree->step_frames(int(WaybillPanel::CLOSE_DELAY * 60) + 5, 1.0 / 60.0);
    EXPECT_EQ(ObjectDB::get_instance(id), nullptr);
}

}  // namespace
