// The game's own items: the committed catalogue matches the item folder, and every item is filed
// under a category and tab of the category seed.
#include <gtest/gtest.h>

#include "game/houses/room_background_map.h"
#include "game/items/category_manager.h"
#include "game/items/item_catalog.h"
#include "game/items/item_db.h"
#include "game/items/item_manager.h"

#include "tests/game/items/item_fixture.h"

namespace {
// Runs against the game's real content folder and puts the previous root back afterwards, so tests
// that run later aren't affected.
class GameItems : public ::testing::Test {
protected:
    // The initialiser runs when the fixture is constructed, before SetUp changes the root, so it
    // holds the earlier value.
    String saved_ = Paths::content_root();
    void SetUp() override {
        Paths::set_content_root(LIFESIM_CONTENT_DIR);
        // Record paths are relative to the root, so a record cached under another root could be
        // served for the same path.
        ResourceLoader::clear_cache();
    }
    void TearDown() override {
        Paths::set_content_root(saved_);
        ResourceLoader::clear_cache();
    }
};
}  // namespace

TEST_F(GameItems, TheCommittedCatalogueIsCurrent) {
    std::vector<String> problems;
    // The catalogue is rebuilt in memory from the item folder and compared part by part with the
    // stored one.
    Ref<ItemCatalog> fresh = ItemCatalog::build(&problems);
    // gtest evaluates the streamed text on failure, so front() isn't called on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    Ref<ItemCatalog> committed = ResourceLoader::load_as<ItemCatalog>(ItemCatalog::PATH);
    ASSERT_TRUE(committed) << "run: contenttool catalog";
    EXPECT_EQ(committed->source_count, fresh->source_count) << "run: contenttool catalog";
    EXPECT_EQ(committed->ids_by_tag, fresh->ids_by_tag) << "run: contenttool catalog";
    EXPECT_EQ(committed->ids_by_buff_id, fresh->ids_by_buff_id) << "run: contenttool catalog";
}

TEST_F(GameItems, EveryItemIsFiledUnderAKnownTab) {
    CategoryManager categories;
    categories.load_categories();
    Ref<ItemDB> db = Ref<ItemDB>::make();
    const std::vector<Ref<Item>> all = db->get_all_items();
    // get_all_items leaves out files that fail to load or whose id differs from the file name, so
    // a smaller count means a broken item file.
    EXPECT_EQ(int64_t(all.size()), int64_t(db->path_by_id.size()));
    for (const Ref<Item>& item : all) {
        EXPECT_TRUE(item->properties) << item->id;
        EXPECT_TRUE(categories.get_tab(item->category_id, item->sub_category_id))
            << item->id << " is filed under " << item->category_id << " / " << item->sub_category_id;
    }
}

TEST_F(GameItems, EveryOneOfAKindHouseFindsItsDefaultWallpaper) {
    Ref<ItemDB> db = Ref<ItemDB>::make();
    Ref<RoomBackgroundMap> map = ResourceLoader::load_as<RoomBackgroundMap>(RoomBackgroundMap::PATH);
    ASSERT_TRUE(map);
    int houses = 0;
    for (const Ref<Item>& item : db->get_all_items()) {
        if (item->category_id != ItemManager::HOUSE_CATEGORY ||
            !ItemManager::special_items().has(item->sub_category_id))
            continue;
        ++houses;
        const String room = map->EXCLUSIVE_ROOM_MAP.get(item->id, String()).to_string();
        const Array backgrounds = map->get_available_backgrounds(room);
        // A fatal check, because the next line reads the first background.
        ASSERT_FALSE(backgrounds.empty()) << item->id << " (" << room << ")";
        const String wallpaper = map->wallpaper_for_background(backgrounds[0].to_string());
        // Follows the chain from house id to room, to its first background, to the wallpaper id,
        // which must be an item in the database.
        EXPECT_TRUE(db->get_item(wallpaper)) << item->id << ": no wallpaper item for " << backgrounds[0].to_string();
    }
    // Without this count the test would pass even if the filter above matched no house at all.
    EXPECT_EQ(size_t(houses), ItemManager::special_items().size());
}
