// The house bundle table and its configuration run over the house records.
#include <filesystem>
#include <gtest/gtest.h>

#include "engine/core/file_access.h"
#include "game/houses/ui_shop/store_pop.h"
#include "engine/core/paths.h"
#include "engine/scene/scene_tree.h"
#include "game/items/item_manager.h"
#include "game/simulation/simulation_autoloads.h"

#include "tests/tools/contenttool_run.h"

namespace {

namespace fs = std::filesystem;

const String ROOT = String(LIFESIM_BINARY_DIR) + "/test-house-bundles";
// This is the committed table itself; the tool runs work on the copy under ROOT, which a test may
// delete.
const String TABLE = String(LIFESIM_CONTENT_DIR) + "/scene/utils/jsons/house_bundles.json";

// The committed table under a root of 29 house records, each with custom data of its own.
String houses_root() {
    fs::remove_all(ROOT);
    fs::create_directories(ROOT + "/scene/utils/jsons");
    fs::create_directories(ROOT + "/resource/items_data/items");
    fs::copy_file(TABLE, ROOT + "/scene/utils/jsons/house_bundles.json");
    // The records are made from the table's own keys, so the tool finds a record for each house it
    // lists.
    for (const auto& [house, list] : read_json_file(TABLE).as_dict()) {
        const String id = house.to_string();
        // WP384 starts with a bundle of its own to show replacement; the other houses carry an
        // unrelated key to show that it survives.
        const String custom = id == "WP384" ? R"({"bundled_items": [{"item_id": "JJ167", "quantity": 1}]})"
                                            : R"({"own_key": "kept"})";
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this function
        // returns a String.
        EXPECT_TRUE(FileAccess::write_text(ROOT + "/resource/items_data/items/" + id + ".json",
                                           R"({"record_type": "Item", "id": ")" + id +
                                               R"(", "properties": {"record_type": "ItemProperties", "custom_data": )" +
                                               custom + "}}"));
    }
    return ROOT;
}

String text_of(const String& file) {
    String text;
    FileAccess::read_text(file, text);
    return text;
}

Dictionary custom_of(const String& id) {
    return read_json_file(ROOT + "/resource/items_data/items/" + id + ".json")
        .as_dict()
        .get("properties")
        .as_dict()
        .get("custom_data")
        .as_dict();
}

// The pop-up's grant after a purchase, called here without the purchase around it.
struct GrantingPop : StorePop {
    using StorePop::give_bundled_items;
};

}  // namespace

// The table holds the 29 houses with their runs of furniture, JJ808 to JJ1108 without gap.
TEST(HouseBundles, CommittedTableHoldsEveryHouseAndItsRun) {
    // The houses stand in table order, since the loop below pairs them with the table by position.
    const std::pair<const char*, int> runs[] = {
        {"WP399", 5},  {"WP280", 5},  {"WP398", 5},  {"WP264", 7},  {"WP402", 14}, {"WP400", 5},  {"WP397", 16},
        {"WP401", 9},  {"WP403", 17}, {"WP384", 12}, {"WP385", 9},  {"WP386", 8},  {"WP387", 15}, {"WP388", 15},
        {"WP589", 7},  {"WP379", 11}, {"WP380", 12}, {"WP381", 11}, {"WP382", 8},  {"WP383", 10}, {"WP389", 7},
        {"WP390", 13}, {"WP391", 13}, {"WP392", 9},  {"WP590", 12}, {"WP393", 8},  {"WP394", 11}, {"WP395", 13},
        {"WP396", 14}};
    const Dictionary table = read_json_file(TABLE).as_dict();
    // Has to stop the test on a mismatch: a longer table would index past the end of runs.
    ASSERT_EQ(table.size(), 29u);
    // The number carries on from house to house: WP399 takes JJ808 to JJ812, so WP280 begins at
    // JJ813.
    int next = 808, entries = 0;
    size_t i = 0;
    for (const auto& [house, list] : table) {
        SCOPED_TRACE(house.to_string());
        EXPECT_EQ(house, Variant(runs[i].first));
        ASSERT_EQ(list.as_array().size(), size_t(runs[i].second));
        for (const Variant& entry : list.as_array()) {
            // The whole entry is compared, so another quantity or an additional key fails too.
            EXPECT_EQ(entry, Variant(Dictionary{{"item_id", "JJ" + std::to_string(next++)}, {"quantity", 1}}));
            ++entries;
        }
        EXPECT_TRUE(FileAccess::exists(String(LIFESIM_CONTENT_DIR) + "/resource/items_data/items/" + house.to_string() +
                                       ".json"));
        ++i;
    }
    // The run lengths add up to 301, and 808 + 301 = 1109, one past the last piece.
    EXPECT_EQ(entries, 301);
    EXPECT_EQ(next, 1109);
}

TEST(HouseBundles, RunPutsEachListOnItsHouseAndASecondRunChangesNothing) {
    houses_root();
    String out;
    ASSERT_EQ(run_contenttool("house-bundles --content " + ROOT, &out), 0) << out;
    EXPECT_NE(out.find("=== 开始配置房型绑定家具 ==="), String::npos) << out;
    EXPECT_NE(out.find("已配置: WP403 -> 17 个赠品"), String::npos);
    EXPECT_NE(out.find("成功: 29, 失败: 0"), String::npos);
    // The bundle is added to the custom data; keys already there stay.
    EXPECT_EQ(custom_of("WP399").get("own_key"), Variant("kept"));
    // An earlier hand list is replaced whole.
    const Array wp384 = custom_of("WP384").get("bundled_items").as_array();
    // The hand list had one entry, JJ167. The seven houses before WP401 hold 57 pieces, WP401 9
    // and WP403 17, so WP384 begins at 808 + 83 = JJ891 and its twelve pieces end at JJ902.
    ASSERT_EQ(wp384.size(), 12u);
    EXPECT_EQ(wp384[0].as_dict().get("item_id"), Variant("JJ891"));
    EXPECT_EQ(wp384[11].as_dict().get("item_id"), Variant("JJ902"));

    const String first = text_of(ROOT + "/resource/items_data/items/WP403.json");
    ASSERT_EQ(run_contenttool("house-bundles --content " + ROOT), 0);
    // The text is compared, so a second run may not append the list again or reorder the record.
    EXPECT_EQ(text_of(ROOT + "/resource/items_data/items/WP403.json"), first);

    // One missing house record makes the run fail, but the other 28 are still configured.
    fs::remove(ROOT + "/resource/items_data/items/WP280.json");
    EXPECT_EQ(run_contenttool("house-bundles --content " + ROOT, &out), 256);
    EXPECT_NE(out.find("房型物品不存在: resource/items_data/items/WP280"), String::npos) << out;
    EXPECT_NE(out.find("成功: 28, 失败: 1"), String::npos);

    // Without its table the run fails before it touches a house record.
    fs::remove(ROOT + "/scene/utils/jsons/house_bundles.json");
    const String before = text_of(ROOT + "/resource/items_data/items/WP403.json");
    EXPECT_EQ(run_contenttool("house-bundles --content " + ROOT, &out), 256);
    EXPECT_NE(out.find("No CSV found: "), String::npos) << out;
    EXPECT_EQ(text_of(ROOT + "/resource/items_data/items/WP403.json"), before);
}

// Buying the committed WP403 hands out its 17 pieces, one each, in table order.
TEST(HouseBundles, BoughtHouseGivesItsFurnitureInOrder) {
    const String saved = Paths::content_root();
    Paths::set_content_root(LIFESIM_CONTENT_DIR);
    // Resources cached under another content root would otherwise be served here; the cache is
    // cleared again at the end for the tests that follow.
    ResourceLoader::clear_cache();
    {
        // The inner block destroys the pop-up and the scene tree before the content root is
        // switched back.
        SceneTree tree;
        register_simulation_autoloads(&tree);
        ItemManager* items = ItemManager::get();
        ASSERT_NE(items, nullptr);
        auto pop = std::make_unique<GrantingPop>();
        // The grant works from the pop-up's item, which is set by hand here.
        pop->item = items->get_item_ref("WP403");
        ASSERT_TRUE(pop->item.is_valid());
        pop->give_bundled_items();
        std::vector<String> got, want;
        for (const Ref<ItemSlot>& slot : items->get_all_item_slots()) got.push_back(slot->item_id);
        // WP403 comes after 57 + 9 = 66 pieces, so its run is JJ874 to JJ890.
        for (int id = 874; id <= 890; ++id) want.push_back("JJ" + std::to_string(id));
        // Comparing the whole list also shows that the inventory holds nothing besides the gifts,
        // the house itself included.
        EXPECT_EQ(got, want);
        for (const String& id : want) EXPECT_EQ(items->get_item_count(id), 1) << id;
    }
    Paths::set_content_root(saved);
    ResourceLoader::clear_cache();
}
