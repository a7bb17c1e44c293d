// Checks the buff content: every definition in the buff folder loads under its file name, its
// texts are translated, its icon has a glyph picture, and the committed catalogue is current.
#include <fstream>
#include <gtest/gtest.h>
#include <set>

#include "game/items/buff_db.h"
#include "game/items/resource_path_index.h"

#include "tests/game/content/content_check.h"
#include "tests/game/items/buff_test_support.h"

using namespace content_check;

namespace {

// Keeps the first cell of each line; a line without a comma is kept whole. If the file can't be
// opened, the set stays empty and the icon check fails for each buff.
std::set<String> glyph_paths() {
    std::set<String> paths;
    std::ifstream in(String(LIFESIM_CONTENT_DIR) + "/art/glyphs.csv");
    String line;
    while (std::getline(in, line)) paths.insert(line.substr(0, line.find(',')));
    return paths;
}

TEST(BuffContent, EveryDefinitionLoadsIsTranslatedAndHasItsIcon) {
    BuffContentScope scope(LIFESIM_CONTENT_DIR);
    Ref<BuffDB> db = Ref<BuffDB>::make();
    const TranslationTables tables = read_translation_tables(String(LIFESIM_CONTENT_DIR) + "/translations");
    const std::set<String> glyphs = glyph_paths();
    // An empty index would let the loop below pass without checking a single buff.
    ASSERT_GT(db->path_by_id().size(), 0u);
    for (const auto& [id, path] : db->path_by_id()) {
        SCOPED_TRACE(path.to_string());
        Ref<BuffData> data = db->get_buff(id.to_string());
        ASSERT_TRUE(data.is_valid());
        // Stricter than check_records, which skips buff texts not shaped like a key: here a plain
        // sentence as name or description fails, because it is no entry of the tables.
        for (const String& key : {data->buff_name, data->description}) {
            auto it = tables.entries.find(key);
            ASSERT_NE(it, tables.entries.end()) << key;
            EXPECT_FALSE(it->second.zh.empty() || it->second.en.empty()) << key;
        }
        EXPECT_TRUE(glyphs.count(data->icon.to_string())) << data->icon.to_string();
    }
    // no stale-catalogue report, no load failure
    EXPECT_EQ(scope.count("[BuffDB]"), 0);
    EXPECT_EQ(scope.count("[ResourceLoader]"), 0);
}

TEST(BuffContent, CatalogueIsCurrent) {
    BuffContentScope scope(LIFESIM_CONTENT_DIR);
    Ref<BuffCatalog> built = BuffCatalog::build();
    Ref<BuffCatalog> committed = Ref<BuffDB>::make()->catalog();
    // The comparisons below read through this reference, so a null catalogue has to end the test
    // here.
    ASSERT_TRUE(committed.is_valid());
    EXPECT_EQ(committed->source_count, built->source_count);
    EXPECT_EQ(committed->ids_by_tag, built->ids_by_tag);
}

TEST(BuffContent, ActivityBuffsShareTheExpireOnTickRecord) {
    BuffContentScope scope(LIFESIM_CONTENT_DIR);
    Ref<BuffDB> db = Ref<BuffDB>::make();
    Ref<Resource> shared = ResourceLoader::load("scene/scripts/data/buff/EventOnTick");
    ASSERT_TRUE(shared.is_valid());
    for (const char* id : {"BUFF110", "BUFF180", "BUFF209"}) {
        Ref<BuffData> data = db->get_buff(id);
        ASSERT_TRUE(data.is_valid()) << id;
        // Compares addresses, not contents: a buff holding its own equal copy of the record fails.
        EXPECT_EQ(data->on_tick.ptr(), shared.ptr()) << id;
        EXPECT_DOUBLE_EQ(data->duration, 10.0) << id;
    }
    // Both ends count, so this covers 30 buffs. BUFF180 and BUFF209 from the list above come up
    // again, while BUFF110 lies outside the range.
    for (int n = 180; n <= 209; ++n) {
        Ref<BuffData> data = db->get_buff("BUFF" + std::to_string(n));
        ASSERT_TRUE(data.is_valid()) << n;
        // The whole array is compared, so an extra tag fails just as a missing one does.
        EXPECT_EQ(data->tags, Array{"IncidentBag"}) << n;
        EXPECT_TRUE(data->on_incident_chance.is_valid()) << n;
    }
}

}  // namespace
