// The category tree: built from its JSON seed or loaded from its record, and looked up by id.
#include <gtest/gtest.h>

#include "engine/scene/scene_tree.h"
#include "game/items/category_manager.h"

#include "tests/game/items/item_fixture.h"

namespace {
// Besides two good categories, the seed holds entries of the wrong kind: a string among the
// categories and the number 7 among the tabs. Loading must skip them and keep their neighbours,
// which leaves two categories and a single tab under 房型.
const char* SEED = R"({"version": "ignored", "categories": [
    {"id": "物品", "display_name": "CATEGORY_GOODS", "tabs": [{"id": "food", "display_name": "TAB_FOOD"}, {"id": "useable"}]},
    "not a category",
    {"id": "房型", "tabs": [{"id": "出租房"}, 7]}]})";
}

TEST(CategoryManager, BuildsTheTreeFromTheSeedWithoutWritingContent) {
    ItemContentRoot root("categories_seed");
    root.write("resource/data/default_json/inventory_categories.json", SEED);
    CategoryManager manager;
    int loaded = 0;
    // Connected before the load, because load_categories emits within the call and a later
    // listener would miss it.
    manager.connect("categories_loaded", Callable([&](const Array&) { ++loaded; }));
    manager.load_categories();
    EXPECT_TRUE(manager.is_loaded);
    EXPECT_EQ(loaded, 1);
    EXPECT_FALSE(ResourceLoader::exists(CategoryManager::DATABASE_PATH));  // installed content stays read-only
    EXPECT_TRUE(root.logged("Invalid dictionary provided to from_dict"));

    ASSERT_EQ(manager.get_all_categories().size(), 2u);
    Ref<Category> goods = manager.get_category("物品");
    ASSERT_TRUE(goods);
    EXPECT_EQ(goods->to_string(), "Category[物品: CATEGORY_GOODS] with 2 tab");
    EXPECT_EQ(manager.get_tabs("房型").size(), 1u);
    EXPECT_TRUE(manager.get_tabs("unknown").empty());
    ASSERT_TRUE(manager.get_tab("物品", "food"));
    EXPECT_EQ(manager.get_tab("物品", "food")->display_name, "TAB_FOOD");
    // 床 is no tab of 物品; a failed lookup gives a null reference, so callers must test the result
    // before using it.
    EXPECT_FALSE(manager.get_tab("物品", "床"));
    EXPECT_FALSE(manager.get_category("unknown"));
}

TEST(CategoryManager, PrefersTheRecordAndSurvivesAMissingSeed) {
    {
        // Each block has its own content root, so the record written here cannot satisfy the
        // second block. No seed is written either: the tree can only come from the record.
        ItemContentRoot root("categories_record");
        root.write("resource/data/inventory_categories.json", R"({"record_type": "CategoryDatabase", "categories": [
            {"record_type": "Category", "id": "家具", "tabs": [{"record_type": "Tab", "id": "床"}]}]})");
        CategoryManager manager;
        manager.load_categories();
        ASSERT_TRUE(manager.get_tab("家具", "床"));
        EXPECT_EQ(manager.get_all_categories().size(), 1u);
    }
    {
        ItemContentRoot root("categories_none");
        CategoryManager manager;
        bool loaded = false;
        manager.connect("categories_loaded", Callable([&](const Array&) { loaded = true; }));
        manager.load_categories();
        EXPECT_TRUE(loaded);
        EXPECT_TRUE(manager.get_all_categories().empty());
        EXPECT_TRUE(
            root.logged("[CategoryManager] 无法读取默认 JSON: resource/data/default_json/inventory_categories.json"));
    }
}

namespace {
// Writes through a pointer into the test's frame, so the flag must outlive the waiting task.
Task wait_for_categories(CategoryManager* manager, bool* done) {
    co_await manager->ensure_loaded();
    *done = true;
}
}  // namespace

TEST(CategoryManager, EnsureLoadedWaitsForTheLoad) {
    ItemContentRoot root("categories_wait");
    root.write("resource/data/default_json/inventory_categories.json", SEED);
    SceneTree tree;
    auto* manager = new CategoryManager();
    bool before = false, after = false;
    // The manager has not entered the tree yet, so the task suspends at ensure_loaded and
    // start_task returns with the flag still false.
    start_task(manager, wait_for_categories(manager, &before));
    EXPECT_FALSE(before);
    // The waiting task resumes inside this call; no frame is stepped before the flag is checked.
    tree.get_root()->add_child(manager);  // ready: loads
    EXPECT_TRUE(before);
    start_task(manager, wait_for_categories(manager, &after));
    EXPECT_TRUE(after);  // already loaded: at once
}
