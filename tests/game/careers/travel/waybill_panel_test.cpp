/*
 * Opens a waybill panel in a small item world and drives it the way its buttons would, checking
 * pricing, amount entry and purchase. A round starts with update_ui1(), which fills the two offers
 * and shows the panel; select() then picks one, the amount calls set the quantity, and confirm()
 * takes the gold and hands over the goods. Refusals are observed through the boxes node, which
 * collects the message panels, while a successful confirm hides the panel at once and frees it
 * after a delay.
 */
#include "game/careers/travel/waybill_panel.h"

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "game/interface/widget_layout.h"

#include "game/interface/menu_manager.h"

#include "tests/game/items/item_world.h"

namespace {

class WaybillPanelTest : public ItemWorld {
protected:
    WaybillPanelTest() : ItemWorld("waybill") {}
    void SetUp() override {
        root.item("resource/items_data/items/G15", "G15", R"("properties": {"record_type": "ItemProperties", "price": 15})");
        root.item("resource/items_data/items/G5", "G5", R"("properties": {"record_type": "ItemProperties", "price": 5})");
        start_world();
        ASSERT_TRUE(items);
        boxes = new Node();
        world->add_child(boxes);
        // Message panels land under boxes, so a refused confirm can be detected by counting its
        // children.
        MenuManager::get()->onetime_confirm_panel_parent = boxes;
        panel = new WaybillPanel();
        world->add_child(panel);
        tree->step_frames(1, 1.0 / 60.0);
    }
    String text(const char* name) const {
        if (auto* field = widget_layout::unique<LineEdit>(panel, name)) return field->get_text();
        auto* label = widget_layout::unique<Label>(panel, name);
        return label ? label->get_text() : String("<none>");
    }
    // The id is read before stepping because the panel may be freed meanwhile. Five spare frames
    // follow the close delay; once this returns true, panel dangles and must not be used.
    bool gone() {
        const ObjectID id = panel->get_instance_id();
        tree->step_frames(int(WaybillPanel::CLOSE_DELAY * 60) + 5, 1.0 / 60.0);
        return ObjectDB::get_instance(id) == nullptr;
    }

    Node* boxes = nullptr;
    WaybillPanel* panel = nullptr;
};

TEST_F(WaybillPanelTest, PricesTheGoodsByTheirScaleAndChargesTheRoundedTotal) {
    EXPECT_FALSE(panel->is_visible());
    Random::seed(3);
    panel->update_ui1("G15", "G5");
    EXPECT_TRUE(panel->is_visible());
    for (const auto& [item, scale] : {std::pair{panel->item1, panel->item1_price_scale},
                                      std::pair{panel->item2, panel->item2_price_scale}}) {
        ASSERT_TRUE(item.is_valid());
        EXPECT_GE(scale, WaybillPanel::MIN_SCALE);
        EXPECT_LE(scale, WaybillPanel::MAX_SCALE);
    }

    panel->offer(0, "G15", 0.9);
    EXPECT_EQ(text("item1_price_label"), "14");
    panel->select(0);
    panel->set_buy_amount(3);
    // One unit is 15 x 0.9 = 13.5, rounded to 14 before it is multiplied by the amount.
    EXPECT_EQ(panel->get_total_cost(), 42);  // 3 x the shown 14, not 3 x 15 x 0.9 = 40.5
    EXPECT_EQ(text("total_cost_label"), "42");
    EXPECT_EQ(text("buy_amount_label"), "3");

    // One coin short of 42: the purchase is refused whole, with no gold taken.
    player->set_current_gold(41);
    EXPECT_FALSE(panel->confirm());
    EXPECT_EQ(player->current_gold(), 41);
    EXPECT_EQ(boxes->get_child_count(), 1u);  // "not enough money"
    player->set_current_gold(42);
    ASSERT_TRUE(panel->confirm());
    EXPECT_EQ(player->current_gold(), 0);
    EXPECT_EQ(items->get_item_count("G15"), 3);
    EXPECT_FALSE(panel->is_visible());
    EXPECT_TRUE(gone());
}

TEST_F(WaybillPanelTest, TheAmountFieldIsClampedAndSwitchingGoodsResetsIt) {
    panel->update_ui1("G15", "G5");
    const struct {
        const char* typed;
        int64_t amount;
    } cases[] = {{"1000", 999}, {"", 0}, {"abc", 0}, {"-4", 0}, {"12", 12}};
    panel->select(0);
    // The order matters: the last case leaves 12 in the field, which the +1 below turns into 13.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        panel->on_amount_text_changed(c.typed);
        EXPECT_EQ(panel->get_buy_amount(), c.amount);
        EXPECT_EQ(text("amount_edit"), format("%d", c.amount));
    }
    panel->change_amount(+1);
    EXPECT_EQ(panel->get_buy_amount(), 13);
    panel->select(1);
    EXPECT_EQ(panel->current_item, panel->item2);
    EXPECT_EQ(panel->get_buy_amount(), 0);
    EXPECT_EQ(panel->get_total_cost(), 0);
    panel->change_amount(-1);
    EXPECT_EQ(panel->get_buy_amount(), 0);
}

TEST_F(WaybillPanelTest, ConfirmingNeedsAGoodButZeroUnitsCloseForFree) {
    panel->update_ui1("G15", "");
    EXPECT_TRUE(panel->item2.is_null());
    EXPECT_FALSE(panel->confirm());  // nothing chosen
    EXPECT_EQ(boxes->get_child_count(), 1u);
    panel->select(1);  // the empty offer cannot be chosen
    EXPECT_TRUE(panel->current_item.is_null());

    player->set_current_gold(0);
    // The amount is still 0, so the cost is 0 and even an empty purse passes.
    panel->select(0);
    ASSERT_TRUE(panel->confirm());
    EXPECT_EQ(player->current_gold(), 0);
    EXPECT_EQ(items->get_item_count("G15"), 0);
    EXPECT_TRUE(gone());
}

}  // namespace
