// `contenttool catalog` writes catalogues that the item database reads without a stale report.
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "engine/core/file_access.h"
#include "engine/core/paths.h"
#include "engine/core/print.h"
#include "engine/scene/resource_loader.h"
#include "game/items/buff_catalog.h"
#include "game/items/item_db.h"

#include "tests/tools/contenttool_run.h"

namespace {

// Both tests use this folder and empty it before they write, so leftovers of an aborted run do not
// count.
const std::filesystem::path ROOT = std::filesystem::path(LIFESIM_BINARY_DIR) / "test-catalog";

void write(const String& rel, const String& text) {
    const std::filesystem::path file = ROOT / rel;
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(FileAccess::write_text(file.string(), text));
}

// members is raw JSON placed after the id. The comma is added only when there are members, since a
// trailing comma would not be valid JSON.
void item(const String& rel, const String& id, const String& members = "") {
    write("resource/items_data/" + rel + ".json",
          R"({"record_type": "Item", "id": ")" + id + "\"" + (members.empty() ? "" : ", " + members) + "}");
}

// The single quotes keep a build path with spaces together as one shell argument.
int run_catalog() { return run_contenttool("catalog --content '" + ROOT.string() + "'"); }

}  // namespace

TEST(Catalog, WritesWhatTheItemDatabaseReads) {
    std::filesystem::remove_all(ROOT);
    // The tag potable and the buff B1 each stand twice here, yet WP1 may appear only once in the
    // list of each.
    item("foods/WP1", "WP1", R"("tags": ["potable", "potable", "tea"], "properties": {"record_type": "ItemProperties",
         "buffs": [{"record_type": "BuffData", "id": "B1"}, {"record_type": "BuffData", "id": "B1"}]})");
    item("items/WP2", "WP2", R"("tags": ["tea"])");
    // Although a/ sorts before items/, the file in items/ is the one expected to win, so the
    // search order is not the alphabetical order of the folders.
    item("items/WP3", "WP3");                         // no tag: counted, in no list
    item("a/WP2", "WP2", R"("tags": ["shadowed"])");  // duplicate name: the first found wins
    item("items/WP4", "WP_OTHER", R"("tags": ["tea"])");
    // Neither this recipe nor WP_OTHER, whose id differs from its file name, may turn up in the
    // tea list. Six item files are written, but the catalogue counts four.
    item("recipes/food/SP1", "SP1", R"("tags": ["tea"])");
    write("scene/scripts/data/buff/buff_datas/event/B1.json",
          R"({"record_type": "BuffData", "id": "B1", "tags": ["calm"]})");
    write("scene/scripts/data/buff/buff_datas/B2.json", R"({"record_type": "BuffData", "id": "B2"})");

    // The content root is shared by the whole process, so it is saved here and put back at the end
    // for the tests that follow.
    const String saved_root = Paths::content_root();
    const int rc = run_catalog();
    ASSERT_NE(rc, -1) << "contenttool not built";
    EXPECT_EQ(rc, 0);

    Paths::set_content_root(ROOT.string());
    // Drops records cached under the former root; otherwise the loads below could return those
    // instead of the new files.
    ResourceLoader::clear_cache();
    std::vector<String> errors;
    // Added before the database is made, because a stale catalogue is already reported while the
    // database starts.
    const int sink = add_print_sink([&](PrintChannel ch, const String& t) {
        if (ch == PrintChannel::ERROR) errors.push_back(t);
    });
    Ref<ItemDB> db = Ref<ItemDB>::make();
    Ref<BuffCatalog> buffs = ResourceLoader::load_as<BuffCatalog>(BuffCatalog::PATH);
    ASSERT_TRUE(buffs);
    // Both buffs count, the one in the event subfolder and the one without tags.
    EXPECT_EQ(buffs->source_count, 2);
    EXPECT_EQ(buffs->ids_by_tag.get("calm"), Variant(Array{"B1"}));
    EXPECT_EQ(db->catalog->source_count, 4);
    EXPECT_EQ(db->catalog->ids_by_tag.get("tea"), Variant(Array{"WP2", "WP1"}));
    EXPECT_EQ(db->catalog->ids_by_tag.get("potable"), Variant(Array{"WP1"}));
    EXPECT_FALSE(db->catalog->ids_by_tag.has("shadowed"));
    EXPECT_EQ(db->catalog->ids_by_buff_id.get("B1"), Variant(Array{"WP1"}));
    EXPECT_EQ(db->get_items_by_tag("tea").size(), 2u);
    db->get_all_items();
    for (const String& e : errors) EXPECT_EQ(e.find("Catalog"), String::npos) << e;

    // A new item file without a rebuild is reported as stale at the next start.
    item("items/WP5", "WP5", R"("tags": ["tea"])");
    // Forgets the earlier errors, so that the report looked for below can only come from the
    // second database.
    errors.clear();
    Ref<ItemDB> stale = Ref<ItemDB>::make();
    bool reported = false;
    for (const String& e : errors) reported |= e.find("磁盘 5 个物品，catalog 记录 4 个") != String::npos;
    EXPECT_TRUE(reported);
    // WP5 has the tag tea too, but lookups still answer from the old catalogue: the stale state is
    // reported, not repaired.
    EXPECT_EQ(stale->get_items_by_tag("tea").size(), 2u);
    // The sink refers to the local errors list and must be gone before that list is destroyed.
    remove_print_sink(sink);
    Paths::set_content_root(saved_root);
    ResourceLoader::clear_cache();
    std::filesystem::remove_all(ROOT);
}

// The runner scene writes through the same writer as `contenttool catalog`, and reports the
// writer's failure through its exit status.
TEST(Catalog, RunnerSceneWritesWhatTheToolWritesAndExitsWithTheResult) {
    const String lifesim = String(LIFESIM_BINARY_DIR) + "/lifesim";
    if (!FileAccess::exists(lifesim)) GTEST_SKIP() << "lifesim not built";
    std::filesystem::remove_all(ROOT);
    item("items/WP2", "WP2", R"("tags": ["tea"])");
    write("scene/scripts/data/buff/buff_datas/B2.json", R"({"record_type": "BuffData", "id": "B2", "tags": ["calm"]})");
    // The user folder lies beside ROOT, not inside it, which keeps what the program saves there
    // out of the content under test.
    const auto runner = [&] {
        return std::system((lifesim + " --headless --scene res://tools/generate_catalogs --content '" + ROOT.string() +
                            "' --user-dir '" + ROOT.string() + "-user' > /dev/null 2>&1")
                               .c_str());
    };
    const auto text = [](const char* rel) {
        String t;
        FileAccess::read_text((ROOT / rel).string(), t);
        return t;
    };
    ASSERT_EQ(run_catalog(), 0);
    // Keeps the tool's result as the reference. The data folder is then deleted, so the runner has
    // to write both files itself to match it.
    const String items = text("resource/data/item_catalog.json"), buffs = text("resource/data/buff_catalog.json");
    // Two missing files would also compare as equal, so the reference must hold something.
    ASSERT_FALSE(items.empty());
    std::filesystem::remove_all(ROOT / "resource/data");
    EXPECT_EQ(runner(), 0);
    EXPECT_EQ(text("resource/data/item_catalog.json"), items);
    EXPECT_EQ(text("resource/data/buff_catalog.json"), buffs);

    // A file where the catalogue folder should be: nothing can be written.
    std::filesystem::remove_all(ROOT / "resource/data");
    // A plain file with the folder's name blocks its creation. Both ways of running must then end
    // with exit status 1 (256 here) and leave that file untouched.
    write("resource/data", "in the way");
    EXPECT_EQ(runner(), 256);
    EXPECT_EQ(run_catalog(), 256);
    EXPECT_EQ(text("resource/data"), "in the way");
}
