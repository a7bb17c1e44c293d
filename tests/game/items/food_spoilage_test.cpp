// Food rots on the game clock, slower near a fridge; rotten stacks merge; a restored clock
// counts as no time.
#include "game/items/food_spoilage_service.h"

#include "tests/game/items/inventory_world.h"

namespace {

// Placed furniture as spoilage sees it.
class PlacedFurniture : public Node {
    // The type is private to this file, so code outside it can't name it and reaches the id
    // through the method name bound below.
    OBJ_CLASS(PlacedFurniture, Node)

public:
    String item_id;
    String get_item_id() const { return item_id; }
    static void bind_members(ClassBinder& b) { b.method("get_item_id", &PlacedFurniture::get_item_id); }
};
REGISTER_CLASS(PlacedFurniture);

// No default is given, unlike in rotten_flag, so use it where the slot is expected to carry the
// key.
double progress(const Ref<ItemSlot>& slot) {
    return slot->custom_properties.get("spoilage_elapsed_seconds").to_float();
}
bool rotten_flag(const Ref<ItemSlot>& slot) { return slot->custom_properties.get("is_rotten", false).to_bool(); }

}  // namespace

// F1 has a shelf life of one day and rots at 360 on the clock, so a day of shelf life is 360 clock
// seconds. Near the fridge the same day lasts 3600.
TEST_F(InventoryWorld, FoodRotsAfterItsShelfLifeAndTenTimesSlowerNearAFridge) {
    struct Case {
        const char* what;
        bool fridge;
        double rot_at;
    };
    // The case without a fridge runs first, so no fridge can be left over to slow it.
    for (const Case& c : {Case{"no fridge", false, 360}, Case{"fridge", true, 3600}}) {
        SCOPED_TRACE(c.what);
        items->reset_inventory();
        // The clock goes back to 1000 before the food is added, so both cases measure age from the
        // same moment.
        logic->set_last_update_time(1000);
        PlacedFurniture* fridge = nullptr;
        if (c.fridge) {
            fridge = new PlacedFurniture();
            // The id matters as well as the group: FRIDGE is the item that carries the is_fridge
            // tag in the content written by InventoryWorld.
            fridge->item_id = "FRIDGE";
            fridge->add_to_group("furniture");
            world->add_child(fridge);
        }
        ASSERT_TRUE(items->add_item("F1", 1));
        Ref<ItemSlot> slot = items->item_slots.front();
        // One second short of the limit, then exactly on it: 1359 and 1360 without a fridge, 4599
        // and 4600 with one. Reaching the limit already counts as rotten.
        logic->set_last_update_time(1000 + c.rot_at - 1);
        EXPECT_FALSE(items->is_slot_rotten(slot));
        logic->set_last_update_time(1000 + c.rot_at);
        EXPECT_TRUE(items->is_slot_rotten(items->item_slots.front()));
        if (fridge) fridge->queue_free();
        // The free is queued, so a frame of zero seconds is run to let it happen without adding
        // any age.
        tree->step(0.0);
    }
    // Food without a shelf life never gets the keys.
    items->reset_inventory();
    ASSERT_TRUE(items->add_item("F0", 1));
    logic->set_last_update_time(logic->get_last_update_time() + 100000);
    EXPECT_TRUE(items->item_slots.front()->custom_properties.empty());
}

TEST_F(InventoryWorld, RottingIsAnnouncedOnceAndProgressAloneIsNot) {
    // From clock 0 the progress starts at 349, 11 seconds short of the 360 at which F1 rots.
    logic->set_last_update_time(0);
    ASSERT_TRUE(items->add_item("F1", 1, Dictionary{{"spoilage_elapsed_seconds", 349.0}}));
    // Adding the food announces a change itself, so later counts are compared with this value and
    // not with zero.
    const int after_add = updates();
    logic->set_last_update_time(10);  // progress 359: no announcement
    EXPECT_DOUBLE_EQ(progress(items->item_slots.front()), 359.0);
    EXPECT_EQ(updates(), after_add);
    // Ten more seconds would make 369, past the limit. The inventory stores 360 instead and
    // announces the change to rotten.
    logic->set_last_update_time(20);
    Ref<ItemSlot> slot = items->item_slots.front();
    EXPECT_TRUE(rotten_flag(slot));
    EXPECT_DOUBLE_EQ(progress(slot), 360.0);  // normalised once rotten
    EXPECT_EQ(updates(), after_add + 1);
    logic->set_last_update_time(30);
    EXPECT_EQ(updates(), after_add + 1);

    // The service itself: 359 + 10 rots at 369, reported exactly once.
    FoodSpoilageService service;
    Ref<Item> food = items->get_item_ref("F1");
    // This slot is never put in the inventory, so the service alone acts on it.
    Ref<ItemSlot> raw = Ref<ItemSlot>::make("F1", 1, 0, Dictionary{{"spoilage_elapsed_seconds", 359.0}});
    EXPECT_TRUE(service.advance_slot(raw, food, 10, 0, false));
    EXPECT_DOUBLE_EQ(progress(raw), 369.0);
    // The slot is already rotten, so the second call reports nothing and adds nothing. The
    // remainder below shows it: 360 - 369 = -9, where another ten seconds would give -19. The
    // service itself keeps the overshoot that the inventory evens out to 360.
    EXPECT_FALSE(service.advance_slot(raw, food, 10, 0, false));
    EXPECT_DOUBLE_EQ(service.get_item_expiration_seconds(raw, food), -9.0);
}

TEST_F(InventoryWorld, ARestoredClockCountsAsNoTime) {
    logic->set_last_update_time(100);
    ASSERT_TRUE(items->add_item("F1", 1));
    // The loaded clock reads 1900, five shelf lives after the food was added at 100. Counted as
    // elapsed time, the jump would leave the food rotten.
    logic->load_save_data(Dictionary{{"last_update_time", 100.0 + 5 * 360}});
    EXPECT_DOUBLE_EQ(progress(items->item_slots.front()), 0.0);
    // Time that passes after the load counts again, measured from the restored clock.
    logic->advance(15);
    EXPECT_DOUBLE_EQ(progress(items->item_slots.front()), 15.0);
}

TEST_F(InventoryWorld, RottenStacksMergeAndRenumber) {
    const Dictionary rotten{{"is_rotten", true}};
    // The slots are added directly with their indices already matching their positions, because
    // layout() fails on any index that is out of place.
    items->add_item_slot(Ref<ItemSlot>::make("G1", 4, 0));
    items->add_item_slot(
        Ref<ItemSlot>::make("F1", 60, 1, Dictionary{{"is_rotten", true}, {"spoilage_created_at", 5.0}}));
    items->add_item_slot(Ref<ItemSlot>::make("F1", 7, 2, Dictionary{{"quality", 2}, {"is_rotten", true}}));
    // This stack has no is_rotten flag, but 400 is past the limit of 360, so it merges as rotten.
    // The next one, at 1, is still fresh and stays as it is.
    items->add_item_slot(Ref<ItemSlot>::make("F1", 50, 3, Dictionary{{"spoilage_elapsed_seconds", 400.0}}));
    items->add_item_slot(Ref<ItemSlot>::make("F1", 3, 4, Dictionary{{"spoilage_elapsed_seconds", 1.0}}));
    // 60 + 50 makes 110 rotten units: 99 fill the first stack and 11 stay in the later slot. The
    // result tells whether anything changed, so the repeat below returns false.
    EXPECT_TRUE(items->merge_rotten_stacks());
    EXPECT_EQ(layout(),
              (std::vector<std::pair<String, int64_t>>{{"G1", 4}, {"F1", 99}, {"F1", 7}, {"F1", 11}, {"F1", 3}}));
    // Merged stacks end up with the properties the service gives to rotten food that had none, so
    // the old spoilage_created_at of 5 is gone.
    const Dictionary normal =
        items->_food_spoilage_service->normalize_rotten_properties(items->get_item_ref("F1"), Dictionary());
    EXPECT_EQ(items->item_slots[1]->custom_properties, normal);
    EXPECT_EQ(items->item_slots[3]->custom_properties, normal);
    EXPECT_EQ(items->item_slots[2]->custom_properties.get("quality").to_int(), 2);  // other keys keep it apart
    EXPECT_FALSE(items->merge_rotten_stacks());

    // Loading merges too, and rotten food added later joins the rotten stacks.
    items->load_save_data(items->get_save_data());
    EXPECT_EQ(items->item_slots.size(), 5u);
    items->add_item("F1", 5, rotten);
    // The stack at index 1 is full and the one at index 2 has a quality, so the 5 units join the
    // 11 at index 3.
    EXPECT_EQ(items->item_slots[3]->quantity, 16);
}

TEST(FoodSpoilageService, PreparesKeepsAndIgnoresTheSpoilageKeys) {
    ItemContentRoot root("spoilage_service");
    root.item(
        "resource/items_data/F1", "F1",
        R"("category_id": "物品", "sub_category_id": "food", "properties": {"record_type": "ItemProperties", "expiration_days": 2})");
    // M1 differs from F1 in its sub-category and has the same expiration_days, so a shelf life
    // alone doesn't make an item spoilable.
    root.item(
        "resource/items_data/M1", "M1",
        R"("category_id": "物品", "sub_category_id": "useable", "properties": {"record_type": "ItemProperties", "expiration_days": 2})");
    Ref<Item> food = ResourceLoader::load_as<Item>("resource/items_data/F1");
    Ref<Item> other = ResourceLoader::load_as<Item>("resource/items_data/M1");
    FoodSpoilageService s;
    EXPECT_TRUE(s.is_spoilable(food));
    EXPECT_FALSE(s.is_spoilable(other));
    const Dictionary moved{{"spoilage_created_at", 3.0}, {"spoilage_elapsed_seconds", 99.0}, {"is_rotten", false}};
    EXPECT_EQ(s.prepare_custom_properties(food, moved, 500), moved);  // food moved back keeps its progress
    // Food without spoilage keys is stamped with the time passed in, here 500.
    EXPECT_EQ(s.prepare_custom_properties(food, Dictionary(), 500).get("spoilage_created_at").to_float(), 500.0);
    EXPECT_TRUE(s.prepare_custom_properties(other, Dictionary(), 500).empty());
    // The flag is ignored on an item that can't spoil.
    EXPECT_FALSE(s.is_rotten(Ref<ItemSlot>::make("M1", 1, 0, Dictionary{{"is_rotten", true}}), other));
    EXPECT_EQ(FoodSpoilageService::get_matching_properties(Dictionary{{"quality", 1}, {"is_rotten", true}}),
              (Dictionary{{"quality", 1}}));
}
