/*
 * Writes the small set of item records that the inventory tests rely on, starts the world over
 * them and reads the inventory back for comparison. SetUp puts two CallProbe nodes where the
 * wardrobe panel and the achievement system are looked up, so the tests can read which calls the
 * inventory made. It also counts the item_updated signal, and resets that count last so each test
 * starts from zero. The records have to be on disk before start_world, because the item database
 * indexes their folder when it is made.
 */
#include "tests/game/items/inventory_world.h"

REGISTER_CLASS(CallProbe);

// Callers reach a probe by method name, so these strings must match the real methods' names. Each
// probe accepts all three calls, and a test tells them apart by the recorded name.
void CallProbe::bind_members(ClassBinder& b) {
    b.method("add_skin_to_lib", &CallProbe::add_skin_to_lib);
    b.method("remove_skin_from_lib", &CallProbe::remove_skin_from_lib);
    b.method("checkdo_achievement", &CallProbe::checkdo_achievement);
}

namespace {
const char* FOOD =
    R"("category_id": "物品", "sub_category_id": "food", "properties": {"record_type": "ItemProperties", "expiration_days": 1, "use_consume": true})";
}

void InventoryWorld::SetUp() {
    root.item("resource/items_data/foods/F1", "F1", FOOD);
    // Same filing as F1 but without expiration_days, so it never spoils.
    root.item("resource/items_data/foods/F0", "F0",
              R"("category_id": "物品", "sub_category_id": "food", "properties": {"record_type": "ItemProperties"})");
    // No max_stack is given, so a G1 stack holds the default of 99.
    root.item(
        "resource/items_data/items/G1", "G1",
        R"("tags": ["WorkBag"], "properties": {"record_type": "ItemProperties", "use_consume": true, "price": 10})");
    root.item("resource/items_data/items/G2", "G2", R"("properties": {"record_type": "ItemProperties", "price": 5})");
    // Without use_consume, an ordinary removal reports success and leaves the item in place; a
    // forced removal takes it.
    root.item("resource/items_data/items/N1", "N1",
              R"("properties": {"record_type": "ItemProperties", "is_stackable": false, "placeable": true})");
    root.item("resource/items_data/items/S0", "S0",
              R"("properties": {"record_type": "ItemProperties", "max_stack": 0})");
    // The wardrobe is told about this item as part4 with skin Cloth/a, so CLOTH is translated on
    // the way.
    root.item("resource/items_data/clothes/C1", "C1", R"("category_id": "服装", "properties": {"record_type":
              "ItemProperties", "wearable": true, "wear_slot": "CLOTH", "wear_skin": "Cloth/a", "use_consume": true})");
    root.item("resource/items_data/items/WP359", "WP359", R"("category_id": "房型", "sub_category_id": "出租房",
              "properties": {"record_type": "ItemProperties", "price": 100, "is_stackable": false})");
    root.item("resource/items_data/items/WP374", "WP374", R"("category_id": "房型", "sub_category_id": "高级公寓",
              "properties": {"record_type": "ItemProperties", "price": 100, "is_stackable": false})");
    root.item("resource/items_data/items/WP364", "WP364", R"("category_id": "房型", "sub_category_id": "商业住房",
              "properties": {"record_type": "ItemProperties", "price": 100, "is_stackable": false})");
    root.item("resource/items_data/items/WP395", "WP395", R"("category_id": "房型", "sub_category_id": "庄园",
              "properties": {"record_type": "ItemProperties", "price": 1000, "is_stackable": false})");
    root.item("resource/items_data/items/WP398", "WP398", R"("category_id": "房型", "sub_category_id": "灯塔",
              "properties": {"record_type": "ItemProperties", "price": 500, "is_stackable": false})");
    root.item("resource/items_data/items/WP397", "WP397", R"("category_id": "房型", "sub_category_id": "仓库",
              "properties": {"record_type": "ItemProperties", "is_stackable": false})");
    // This is the wallpaper that the first Lighthouse background below leads to, so gaining the
    // house WP398 brings one along.
    root.item("resource/items_data/furnitures/JJ1147", "JJ1147",
              R"("category_id": "家具", "sub_category_id": "墙面背景")");
    root.item("resource/items_data/furnitures/FRIDGE", "FRIDGE", R"("tags": ["is_fridge"])");
    // Warehouse has an empty list on purpose: WP397 is a special house that gets no wallpaper.
    root.write("resource/room_background/room_background_map.json", R"({"record_type": "RoomBackgroundMap",
        "exclusive_room_backgrounds": {
            "Lighthouse": ["resource/background/Room_type/Wallpaper/Lighthouse_WP01.png",
                           "resource/background/Room_type/Wallpaper/Lighthouse_WP02.png"],
            "Warehouse": []}})");

    start_world();
    ASSERT_TRUE(items);
    items->connect("item_updated", Callable([this](const Array&) { ++updates_; }));
    // Both probes are children of the world, and the fixture keeps plain pointers to them for the
    // tests to read.
    wardrobe = new CallProbe();
    world->add_child(wardrobe);
    MenuManager::get()->change_skin_panel = wardrobe;
    achievements = new CallProbe();
    world->add_child(achievements);
    gs->achievement_system = achievements;
    updates_ = 0;
}

std::vector<std::pair<String, int64_t>> InventoryWorld::layout() const {
    std::vector<std::pair<String, int64_t>> out;
    for (size_t i = 0; i < items->item_slots.size(); ++i) {
        // EXPECT is used because a gtest ASSERT can't be used in a function that returns a value.
        // The full list is still returned after a mismatch.
        EXPECT_EQ(items->item_slots[i]->slot_index, int64_t(i)) << "slot " << i << " out of place";
        out.push_back({items->item_slots[i]->item_id, items->item_slots[i]->quantity});
    }
    return out;
}
