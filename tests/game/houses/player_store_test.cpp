// The player store panel on its own: listing checks, withdrawal and reclaiming, the selling
// chance, the sale checks against the house's price ranges and the buyer's price, the income
// bonuses, and the save record.
#include "game/houses/ui_store/ui_store.h"

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "game/careers/job_data.h"
#include "game/characters/current_job.h"
#include "game/houses/house_constants.h"
#include "game/houses/house_manager.h"
#include "game/houses/ui_store/store_goods_card.h"
#include "game/houses/ui_store/store_listing_card.h"
#include "game/interface/widget_layout.h"
#include "game/simulation/saving/saving_manager.h"

#include "tests/game/items/item_world.h"

namespace {

// Writes the record fields of one kind of goods. lo and hi bound the price a buyer draws, and
// equal values make the draw certain: 41 and 41 give 41. Food gets its own sub-category and 3 days
// until it expires, other goods 0.
String goods(const char* tag, int64_t price, int64_t lo, int64_t hi, bool food = false) {
    return format(R"("category_id": "物品", "sub_category_id": "%s", "tags": ["%s"],
                     "properties": {"record_type": "ItemProperties", "price": %d, "min_sell_price": %d,
                                    "max_sell_price": %d, "expiration_days": %d})",
                  food ? "food" : "useable", tag, price, lo, hi, int64_t(food ? 3 : 0));
}

// Runs one store panel in a small item world, without a stand or a visitor around it. Most tests
// start as a grocery store in the FLAT house and change the type or the house themselves.
class PlayerStoreTest : public ItemWorld {
protected:
    PlayerStoreTest() : ItemWorld("player_store") {}
    void SetUp() override {
        // Nine kinds of goods, one more than the shelf has room for.
        for (int i = 1; i <= 9; ++i)
            root.item(format("resource/items_data/items/S%d", int64_t(i)), format("S%d", int64_t(i)),
                      goods("store_grocery", 20, 41, 41));
        // LOW draws 40, one below the 41 that FLAT allows for groceries, so the two price limits
        // can be told apart. UNSET has no selling price.
        root.item("resource/items_data/items/LOW", "LOW", goods("store_grocery", 20, 40, 40));
        root.item("resource/items_data/items/UNSET", "UNSET", goods("store_grocery", 20, -1, -1));
        root.item("resource/items_data/items/RING", "RING", goods("store_jewelry", 500, 700, 700));
        root.item("resource/items_data/items/SOFA", "SOFA", goods("store_furniture", 900, 5000, 5000));
        root.item("resource/items_data/foods/DISH", "DISH", goods("store_food", 20, 30, 30, true));
        // The two houses differ in their sub-category, and with it in the price ranges they allow.
        root.item("resource/items_data/items/FLAT", "FLAT", R"("category_id": "房型", "sub_category_id": "出租房")");
        root.item("resource/items_data/items/MANOR", "MANOR", R"("category_id": "房型", "sub_category_id": "庄园")");
        start_world();
        ASSERT_TRUE(items);
        HouseManager::get()->current_house_id = "FLAT";
        store = object_cast<UIStore>(SceneRegistry::instantiate(UIStore::SCENE));
        ASSERT_NE(store, nullptr);
        world->add_child(store);
        step();
        SavingManager::get()->connect("save_written", Callable([this](const Array&) { ++saves; }));
    }
    void TearDown() override {
        HouseManager::get()->current_house_id = "";
        ItemWorld::TearDown();
    }
    // The panel rebuilds its cards in a later frame, so a test steps after changing the inventory
    // and before it looks for cards.
    void step(int frames = 2) { tree->step_frames(frames, 1.0 / 60.0); }
    // Save requests that reached the writer so far.
    int saved() {
        // Pushes waiting requests out and lets the signal arrive before reading the counter. The
        // result is a running total, so compare two calls.
        SavingManager::get()->flush_pending_writes();
        step();
        return saves;
    }
    // Finds the nth card of an item, counted from 0. nth goes down just on a matching id, as &&
    // skips it otherwise: with 1, the first match compares 1 and lowers it, the second meets 0 and
    // is returned. Null when there are too few.
    StoreGoodsCard* card_of(const String& id, size_t nth = 0) const {
        for (StoreGoodsCard* card : store->goods_cards())
            if (card->slot->item_id == id && nth-- == 0) return card;
        return nullptr;
    }
    LineEdit* field(const char* name) const { return widget_layout::unique<LineEdit>(store, name); }
    // Selects the goods and lists them at the price and count.
    bool list(const String& id, int64_t price, int64_t count, size_t nth = 0) {
        store->select_goods(card_of(id, nth));
        field("PriceEdit")->set_text(format("%d", price));
        field("CountEdit")->set_text(format("%d", count));
        return store->list_current_item();
    }
    // Null when the item is not on the shelf, which is how tests see that a listing has sold out.
    StoreListingCard* listing(const String& id) const {
        for (StoreListingCard* card : store->listing_cards())
            if (card->slot->item_id == id) return card;
        return nullptr;
    }
    // Replaces the whole job, so perks from an earlier call are gone and an empty dictionary takes
    // all of them away.
    void give_job(const Dictionary& perks) {
        Ref<JobData> job = Ref<JobData>::make();
        job->job_context = perks;
        player->current_job()->current_job_data = job;
    }

    UIStore* store = nullptr;
    int saves = 0;
};

TEST_F(PlayerStoreTest, ListingChecksRunInOrderAndARefusalChangesNothing) {
    ASSERT_TRUE(items->add_item("S1", 5));
    step();
    const struct {
        const char* name;
        // Runs after a fresh selection of S1 and before the fields are filled, so a case can undo
        // or replace the selection.
        std::function<void()> arrange;
        int64_t price, count;
        const char* logged;
    } cases[] = {
        {"price 0", [&] { store->select_goods(card_of("S1")); }, 0, 3, "未设置上架价格和数量"},
        {"more than the stock", [&] { store->select_goods(card_of("S1")); }, 10, 6, "库存数量不足"},
        // A rebuild drops the selection; the stock label keeps its 5.
        {"nothing chosen", [&] { store->_load_items(); }, 10, 3, "请先选择一个物品"},
        {"rotten food",
         [&] { store->current_item = Ref<ItemSlot>::make("DISH", 2, -1, Dictionary{{"is_rotten", true}}); }, 10, 1,
         "食物已腐烂，无法上架"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so that a message from an earlier one can't satisfy the check.
        root.lines.clear();
        store->select_goods(card_of("S1"));
        c.arrange();
        field("PriceEdit")->set_text(format("%d", c.price));
        field("CountEdit")->set_text(format("%d", c.count));
        EXPECT_FALSE(store->list_current_item());
        EXPECT_TRUE(root.logged(c.logged)) << c.logged;
        // A refusal takes nothing from the stock, puts nothing on the shelf and leaves the typed
        // count in its field.
        EXPECT_EQ(items->get_item_count("S1"), 5);
        EXPECT_TRUE(store->listing_cards().empty());
        EXPECT_EQ(field("CountEdit")->get_text(), format("%d", c.count));
    }

    // The same item again, also from another stack of it.
    ASSERT_TRUE(list("S1", 10, 2));
    // The other quality makes a second stack with a card of its own, reached as number 1 below.
    // The refusal shows that an item counts as listed by its id, whatever its properties.
    ASSERT_TRUE(items->add_item("S1", 1, Dictionary{{"quality", 1}}));
    step();
    ASSERT_NE(card_of("S1", 1), nullptr);
    root.lines.clear();
    EXPECT_FALSE(list("S1", 10, 1, 1));
    EXPECT_TRUE(root.logged("该物品已上架"));

    // A ninth listing.
    for (int i = 2; i <= 8; ++i) ASSERT_TRUE(items->add_item(format("S%d", int64_t(i)), 1));
    ASSERT_TRUE(items->add_item("S9", 1));
    step();
    // With S1 still on the shelf these seven make eight, the most it takes.
    for (int i = 2; i <= 8; ++i) ASSERT_TRUE(list(format("S%d", int64_t(i)), 10, 1)) << i;
    root.lines.clear();
    EXPECT_FALSE(list("S9", 10, 1));
    EXPECT_TRUE(root.logged("已达到最大上架数量(8个)"));
    EXPECT_EQ(store->listing_cards().size(), 8u);
}

TEST_F(PlayerStoreTest, ListingTakesTheCountAndWithdrawingReturnsItWithItsProperties) {
    ASSERT_TRUE(items->add_item("DISH", 5, Dictionary{{"quality", 2}}));
    // The goods list follows the store type, so it has to be rebuilt after the change before the
    // dish has a card to select.
    store->store_type = "food";
    store->_load_items();
    ASSERT_TRUE(list("DISH", 25, 2));
    // Counting by properties shows that the units left and came back with their quality: 5 - 2 = 3
    // after listing, and 5 again after withdrawal.
    const Dictionary delicious{{"quality", int64_t(2)}};
    EXPECT_EQ(items->get_item_count("DISH", delicious), 3);
    StoreListingCard* card = listing("DISH");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->get_quantity(), 2);
    EXPECT_EQ(card->get_price(), 25);
    EXPECT_EQ(store->items_on_shelf.size(), 1u);
    // A successful listing clears the fields and the selection, unlike a refused one.
    EXPECT_TRUE(field("PriceEdit")->get_text().empty());
    EXPECT_TRUE(store->current_item.is_null());

    store->withdraw(card);
    EXPECT_EQ(items->get_item_count("DISH", delicious), 5);
    // The returned units join the stack they came from instead of opening a second one.
    ASSERT_EQ(items->item_slots.size(), 1u);
    EXPECT_EQ(items->item_slots[0]->custom_properties.get("quality"), Variant(int64_t(2)));
    EXPECT_TRUE(store->items_on_shelf.empty());
    // The shelf record is empty at once, while the card goes away in a later frame.
    step();
    EXPECT_TRUE(store->listing_cards().empty());
}

TEST_F(PlayerStoreTest, TheSellingChanceFollowsReputationAndTheSalesPerk) {
    // The perk is added to the chance from reputation: 0.135 + 0.2 = 0.335. The sum is capped, so
    // 0.8 + 0.2 gives 0.95 and a sale is not certain even at full reputation.
    const struct {
        double reputation, boost, chance;
    } cases[] = {{0, 0, 0.135}, {50, 0, 0.486}, {100, 0, 0.8}, {100, 0.2, 0.95}, {0, 0.2, 0.335}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reputation << " " << c.boost);
        player->set_current_reputation(c.reputation);
        give_job(c.boost > 0 ? Dictionary{{"store_sales_boost", c.boost}} : Dictionary());
        EXPECT_NEAR(store->get_actual_selling_probability(), c.chance, 1e-9);
    }
}

TEST_F(PlayerStoreTest, ASaleNeedsThePriceInTheHouseRangeAndNoAboveTheBuyersPrice) {
    // Two limits apply. At 42 the price is above the 41 of the house; at 41 it is inside that
    // range and equals what the buyer draws, so it sells. LOW at 41 passes the house and fails the
    // buyer's 40. UNSET draws -1, which refuses even 5.
    const struct {
        const char* house;
        const char* type;
        const char* item;
        int64_t price;
        const char* refusal;  // nullptr: sold
    } cases[] = {
        {"FLAT", "grocery", "S1", 42, "不在当前房型价格区间 [0, 41] 内"},
        {"FLAT", "grocery", "S1", 41, nullptr},  // the buyer draws 41
        {"FLAT", "grocery", "LOW", 41, "玩家定价 41 大于波动价格 40"},
        {"FLAT", "grocery", "UNSET", 5, "大于波动价格 -1"},
        {"MANOR", "furniture", "SOFA", 5000, nullptr},
        {"MANOR", "furniture", "SOFA", 5001, "大于波动价格 5000"},
        // Without a range for the type the buyer's price still caps the sale.
        {"", "grocery", "S1", 99999999, "大于波动价格 41"},
        {"FLAT", "toys", "S1", 99999999, "大于波动价格 41"},
        {"FLAT", "toys", "S1", 41, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.house << " " << c.type << " " << c.item << " " << c.price);
        HouseManager::get()->current_house_id = c.house;
        store->store_type = c.type;
        // Built by hand and not through a listing, so prices and types that the panel might not
        // accept can still be put to the sale check.
        auto* card = new StoreListingCard();
        card->setup(Ref<ItemSlot>::make(c.item, 1), items->get_item_ref(c.item), 1, c.price);
        world->add_child(card);
        String reason;
        // The reason is filled in for a refusal and printed here when the result is not the
        // expected one.
        EXPECT_EQ(store->validate_sale(card, &reason), c.refusal == nullptr) << reason;
        if (c.refusal) EXPECT_NE(reason.find(c.refusal), String::npos) << reason;
        card->queue_free();
    }
    // In the castle the upper end for furniture is the value for "no limit", so the buyer's price
    // is the cap that remains.
    EXPECT_TRUE(HouseConstants::price_ranges_of("城堡").get("furniture").as_array().get(1) ==
                Variant(HouseConstants::NO_LIMIT));
}

TEST_F(PlayerStoreTest, VisitsSellUnitsWithTheBonusesAndSaveOnlyWhenAListingEnds) {
    HouseManager::get()->current_house_id = "MANOR";
    player->set_current_reputation(100);
    // A boost of 1.0 takes the chance to its cap of 0.95. The other perk adds 10 to each piece of
    // jewelry sold.
    give_job(Dictionary{{"store_sales_boost", 1.0}, {"jewelry_store_bonus", 10}});
    ASSERT_TRUE(items->add_item("RING", 3));
    store->store_type = "jewelry";
    store->_load_items();
    ASSERT_TRUE(list("RING", 600, 3));
    player->set_current_gold(1000);
    // Flushes what the listing itself asked to save, so the counts after this come from the
    // visits.
    const int before = saved();
    Random::seed(4);  // the draws stay below the chance of 0.95 for these visits

    // A closed store sells nothing, whatever the chance.
    store->business_status = false;
    store->on_customer_visit(1);
    EXPECT_EQ(listing("RING")->get_quantity(), 3);
    store->business_status = true;

    store->on_customer_visit(1);
    ASSERT_NE(listing("RING"), nullptr);
    EXPECT_EQ(listing("RING")->get_quantity(), 2);
    EXPECT_EQ(player->current_gold(), 1610);  // the price and the perk's 10
    // Units are left, so the sale does not ask for a save.
    EXPECT_EQ(saved(), before);
    store->on_customer_visit(2);
    // A visit of 2 sells both remaining rings, each with its bonus: 1610 + 2 * (600 + 10) = 2830.
    EXPECT_EQ(player->current_gold(), 2830);
    EXPECT_EQ(listing("RING"), nullptr);
    EXPECT_TRUE(store->items_on_shelf.empty());
    EXPECT_GT(saved(), before);
    root.lines.clear();
    // With the shelf empty a visit changes nothing, and the gold stays where it was.
    store->on_customer_visit(1);
    EXPECT_EQ(player->current_gold(), 2830);

    // A delicious dish in a food store earns 5 more.
    give_job(Dictionary{{"store_sales_boost", 1.0}});
    auto* dish = new StoreListingCard();
    dish->setup(Ref<ItemSlot>::make("DISH", 1, -1, Dictionary{{"quality", 2}}), items->get_item_ref("DISH"), 1, 30);
    world->add_child(dish);
    store->store_type = "food";
    // Completes the sale directly, without the draw or the price check: 2830 + 30 + 5 = 2865.
    store->erase_item_node(dish);
    EXPECT_EQ(player->current_gold(), 2865);
}

TEST_F(PlayerStoreTest, ReclaimingReturnsWhatStandsOnTheShelfEachTime) {
    ASSERT_TRUE(items->add_item("S1", 4));
    step();
    ASSERT_TRUE(list("S1", 10, 3));
    // Called twice in the same frame, before the cards are gone. The second call must find nothing
    // to return: 1 + 3 = 4, where a double return would give 7.
    store->reclaim_shelf_items_to_inventory();
    store->reclaim_shelf_items_to_inventory();
    EXPECT_EQ(items->get_item_count("S1"), 4);
    step();
    EXPECT_TRUE(store->listing_cards().empty());
    // Goods shelved after a reclaim (a failed move of house) come back on the next one.
    ASSERT_TRUE(list("S1", 10, 2));
    store->reclaim_shelf_items_to_inventory();
    EXPECT_EQ(items->get_item_count("S1"), 4);
}

TEST_F(PlayerStoreTest, TheSaveRecordRestoresValidListingsAndHidesTheirGoods) {
    ASSERT_TRUE(items->add_item("S1", 4));
    ASSERT_TRUE(items->add_item("S2", 1));
    step();
    // Leaves one S1 in the inventory, so the item still has a goods card when the record is
    // loaded.
    ASSERT_TRUE(list("S1", 12, 3, 0));
    // Not the state the store was in, so the check on the new panel shows that it comes from the
    // record.
    store->business_status = false;
    const Dictionary record = store->get_save_data();
    EXPECT_EQ(record.get("store_data"),
              Variant(Array{Dictionary{{"item_id", "S1"}, {"custom_properties", Dictionary()}, {"quantity", int64_t(3)},
                                       {"price", int64_t(12)}}}));
    ASSERT_TRUE(record.get("items_on_shelf").as_array().get(0).is_dict());

    // A panel that has not started keeps the listings until it does.
    auto* fresh = object_cast<UIStore>(SceneRegistry::instantiate(UIStore::SCENE));
    // A deep copy, so the entries added for the load don't reach the record that was checked
    // above.
    Dictionary saved_record = record.duplicate(true);
    Array entries = saved_record.get("store_data").as_array();
    // Three entries that must be dropped, each for one reason: no units, an item that does not
    // exist, and a price of 0. S2 itself is a known item, so it is the numbers that fail.
    entries.push_back(Dictionary{{"item_id", "S2"}, {"quantity", int64_t(0)}, {"price", int64_t(5)}});
    entries.push_back(Dictionary{{"item_id", "GONE"}, {"quantity", int64_t(1)}, {"price", int64_t(5)}});
    entries.push_back(Dictionary{{"item_id", "S2"}, {"quantity", int64_t(1)}, {"price", int64_t(0)}});
    fresh->load_save_data(saved_record);
    world->add_child(fresh);
    // Being in the tree is not enough: the listings appear once a frame has run.
    EXPECT_TRUE(fresh->listing_cards().empty());
    step();
    ASSERT_EQ(fresh->listing_cards().size(), 1u);
    EXPECT_EQ(fresh->listing_cards()[0]->get_quantity(), 3);
    EXPECT_FALSE(fresh->business_status);
    EXPECT_EQ(fresh->items_on_shelf.size(), 1u);
    // The restored listing hides the first goods card of its item.
    StoreGoodsCard* s1 = nullptr;
    for (StoreGoodsCard* card : fresh->goods_cards())
        if (card->slot->item_id == "S1") s1 = card;
    ASSERT_NE(s1, nullptr);
    // The card exists because one unit is left in stock, but it stays hidden while the item is on
    // the shelf.
    EXPECT_FALSE(s1->is_visible());
}

}  // namespace
