// The folder index, the item database's look-ups and its catalogue checks.
#include "game/items/item_db.h"

#include <gtest/gtest.h>

#include "game/items/resource_path_index.h"

#include "tests/game/items/item_fixture.h"

namespace {

// Keeps the order of the list, so comparisons with its result check order as well as content.
std::vector<String> ids_of(const std::vector<Ref<Item>>& items) {
    std::vector<String> out;
    for (const Ref<Item>& i : items) out.push_back(i->id);
    return out;
}

}  // namespace

TEST(ResourcePathIndex, WalksFilesBeforeSubfoldersAndKeepsTheFirstOfADuplicate) {
    ItemContentRoot root("index");
    root.item("items_data/b_top", "b_top");
    root.item("items_data/a/dup", "dup");  // visited last (sub-folders last-named first)
    root.item("items_data/z/dup", "dup");  // visited first of the two
    root.item("items_data/z/deep/recipes/SP1", "SP1");
    root.item("items_data/recipes/SP2", "SP2");
    root.item("items_data/.hidden/x", "x");
    root.item("items_data/.y", "y");
    // Of the eight files, b_top and one dup are indexed. The two recipes are excluded by folder
    // name, and the hidden folder, the dot file and the text file are skipped.
    root.write("items_data/notes.txt", "not a record");

    const Dictionary index = ResourcePathIndex::build("items_data", {"recipes"});
    EXPECT_EQ(index.size(), 2u);
    EXPECT_EQ(index.get("b_top").to_string(), "items_data/b_top");
    EXPECT_EQ(index.get("dup").to_string(), "items_data/z/dup");
    // The message names the path that was kept first, then the one that was dropped.
    EXPECT_TRUE(
        root.logged("[ResourcePathIndex] 文件名重复（文件名即 ID，不允许重名）: items_data/z/dup 与 items_data/a/dup"));

    // Without exclusions the recipe folders count, at any depth.
    const Dictionary all = ResourcePathIndex::build("items_data");
    EXPECT_TRUE(all.has("SP1"));
    EXPECT_TRUE(all.has("SP2"));
    EXPECT_FALSE(all.has("x"));
}

class ItemDBTest : public ::testing::Test {
protected:
    // Built with the fixture, before SetUp writes into it, and removed with it, so each test
    // starts from its own fresh folder.
    ItemContentRoot root{"db"};

    void SetUp() override {
        // B1 is listed twice and one buff has an empty id, so the item's buff ids come out as B1
        // and B2.
        root.item("resource/items_data/foods/WP1", "WP1", R"("tags": ["food_tag", "shared"],
            "properties": {"record_type": "ItemProperties", "buffs": [
                {"record_type": "BuffData", "id": "B1"}, {"record_type": "BuffData", "id": "B1"},
                {"record_type": "BuffData", "id": ""}, {"record_type": "BuffData", "id": "B2"}]})");
        root.item("resource/items_data/items/WP2", "WP2", R"("tags": ["shared"])");
        root.item("resource/items_data/items/WP3", "WP_OTHER");  // id differs from file name
        // The file parses as a record but not as an Item, which covers the wrong-type case.
        root.write("resource/items_data/items/WP4.json", R"({"record_type": "ItemSlot"})");
        root.item("resource/items_data/recipes/SP1", "SP1");
        // Catalogue: WP2 lost its "food_tag"; "ghost" has no file; WP1's "B2" is missing.
        root.write("resource/data/item_catalog.json", R"({"record_type": "ItemCatalog", "source_count": 4,
            "ids_by_tag": {"shared": ["WP2", "ghost", "WP1"], "food_tag": ["WP1", "WP2"]},
            "ids_by_buff_id": {"B1": ["WP1"]}})");
    }
};

TEST_F(ItemDBTest, ServesOneSharedItemPerIdAndRefusesBrokenFilesForTheRun) {
    Ref<ItemDB> db = Ref<ItemDB>::make();
    // WP1 to WP4 are indexed by file name without being loaded, so the two broken ones count too.
    // That matches the catalogue's source_count of 4 and no stale warning appears.
    EXPECT_EQ(db->path_by_id.size(), 4u);  // recipes left out
    EXPECT_FALSE(root.logged("Catalog 已过期"));

    Ref<Item> wp1 = db->get_item("WP1");
    ASSERT_TRUE(wp1);
    EXPECT_TRUE(root.logged("[ItemDB] Catalog 过期：物品 WP1 的 buff B2 不在索引中"));
    // Both of WP1's tags list it in the catalogue, so loading it complains about the buff and not
    // about a tag.
    EXPECT_FALSE(root.logged("的标签"));
    // The second call returns the same object, not an equal copy.
    EXPECT_EQ(db->get_item("WP1"), wp1);
    EXPECT_FALSE(db->get_item("nope"));
    EXPECT_FALSE(db->get_item("SP1"));

    // WP3 can be reached neither by its file name nor by the id inside it.
    EXPECT_FALSE(db->get_item("WP3"));
    EXPECT_FALSE(db->get_item("WP_OTHER"));
    EXPECT_TRUE(root.logged("[ItemDB] 文件名与物品 ID 不一致: resource/items_data/items/WP3 (id=WP_OTHER)"));
    EXPECT_FALSE(db->get_item("WP4"));
    EXPECT_TRUE(root.logged("[ItemDB] 物品资源加载失败或类型不符: resource/items_data/items/WP4"));
    // Earlier messages are dropped so that any line found below comes from the repeated request.
    root.lines.clear();
    EXPECT_FALSE(db->get_item("WP4"));  // the failure is remembered, not retried
    EXPECT_TRUE(root.lines.empty());

    EXPECT_EQ(ids_of(db->get_all_items()), (std::vector<String>{"WP1", "WP2"}));
    EXPECT_EQ(ItemDB::item_buff_ids(wp1), (Array{"B1", "B2"}));
}

TEST_F(ItemDBTest, ListsFollowTheCatalogueAndAreHandedOutAsCopies) {
    Ref<ItemDB> db = Ref<ItemDB>::make();
    std::vector<Ref<Item>> shared = db->get_items_by_tag("shared");
    EXPECT_EQ(ids_of(shared), (std::vector<String>{"WP2", "WP1"}));  // catalogue order, "ghost" left out
    // Emptying the returned vector must not touch the list inside the database.
    shared.clear();
    EXPECT_EQ(db->get_items_by_tag("shared").size(), 2u);
    EXPECT_TRUE(db->get_items_by_tag("absent").empty());

    // WP2 no longer has the tag but is still returned, because the catalogue decides membership;
    // the mismatch is just logged.
    EXPECT_EQ(ids_of(db->get_items_by_tag("food_tag")), (std::vector<String>{"WP1", "WP2"}));
    EXPECT_TRUE(root.logged("[ItemDB] Catalog 过期：物品 WP2 已不含标签 food_tag"));
    EXPECT_EQ(ids_of(db->get_items_by_buff_id("B1")), (std::vector<String>{"WP1"}));
    // WP1 does carry B2, but the catalogue has no entry for it, so the look-up finds nothing.
    EXPECT_TRUE(db->get_items_by_buff_id("B2").empty());
}

TEST_F(ItemDBTest, ReportsAStaleCountAndAnEmptyFolder) {
    // With WP5 the folder holds five items against the four recorded.
    root.item("resource/items_data/items/WP5", "WP5");
    Ref<ItemDB> db = Ref<ItemDB>::make();
    EXPECT_TRUE(root.logged("[ItemDB] Catalog 已过期：磁盘 5 个物品，catalog 记录 4 个。"));
    EXPECT_TRUE(db->get_items_by_tag("shared").size() == 2u);  // the new item is not in the stale lists

    std::filesystem::remove_all(root.root() / "resource/items_data");
    // The folder is indexed when a database is made, so a new one is needed to see that it is
    // gone.
    Ref<ItemDB> empty = Ref<ItemDB>::make();
    EXPECT_TRUE(root.logged("[ItemDB] resource/items_data 下没有任何物品资源"));
}
