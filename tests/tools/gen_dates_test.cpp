// The date generator: records and the date list from a small table; warned cells and lines; a
// missing table; and the shipped date content is what it writes.
#include <filesystem>
#include <gtest/gtest.h>

#include "engine/core/file_access.h"
#include "engine/core/json.h"

#include "tests/tools/contenttool_run.h"

namespace {

const String ROOT = String(LIFESIM_BINARY_DIR) + "/test-gen-dates";
// Lies one level below ROOT, so a table written into ROOT never shows up when OUT is listed.
const String OUT = ROOT + "/date_scene_data";

// Gives a nil Variant when the file cannot be read, so a record that was not written fails its
// comparison with the expected dictionary.
Variant read_json(const String& file) {
    String text;
    if (!FileAccess::read_text(file, text)) return Variant();
    return JSON::parse(text);
}

TEST(GenDates, RowsBecomeDateRecordsAndTheListInTableOrder) {
    std::filesystem::remove_all(ROOT.c_str());
    ASSERT_EQ(run_contenttool("gen-dates " + String(LIFESIM_FIXTURES_DIR) + "/tools/date_table.csv " + OUT), 0);
    // Both sides are parsed before comparing, so the spacing and line breaks of the expected text
    // do not matter.
    EXPECT_EQ(read_json(OUT + "/ds_data7.json"), JSON::parse(R"({"record_type": "DateSceneData", "did": "7",
        "type": "outdoor", "ds_name": "DATE_A", "icon": "resource/npc_data/date_scene_data/icon/a.png",
        "description": "DESC_A", "player_animation": "Date", "npc_animation": "npc_date",
        "date_scene_background": "scene/NPC/date_scene/beach", "reward": {"emotion": 10, "gold": 2}, "cost": 120})"));
    EXPECT_FALSE(FileAccess::exists(OUT + "/ds_data8.json")) << "a blank name makes no date";
    EXPECT_EQ(read_json(OUT + "/ds_data9.json").as_dict().get("cost"), Variant(int64_t(0)));
    EXPECT_EQ(read_json(OUT + "/available_ds.json"), JSON::parse(R"({"available_ds": [
        "resource/npc_data/date_scene_data/ds_data7", "resource/npc_data/date_scene_data/ds_data9"]})"));

    // Without progress the list keeps what it holds.
    ASSERT_TRUE(FileAccess::write_text(OUT + "/available_ds.json", R"({"kept": 1})"));
    // The list is replaced by a marker first: if the run wrote the list in spite of
    // --ignore-progress, the marker would be gone.
    ASSERT_EQ(
        run_contenttool("gen-dates " + String(LIFESIM_FIXTURES_DIR) + "/tools/date_table.csv " + OUT + " --ignore-progress"),
        0);
    EXPECT_EQ(read_json(OUT + "/available_ds.json"), JSON::parse(R"({"kept": 1})"));
}

TEST(GenDates, ABadCostADroppedRewardAndAShortLineAreWarnedWithTableRowAndColumn) {
    std::filesystem::remove_all(ROOT.c_str());
    ASSERT_TRUE(FileAccess::make_dirs(ROOT));
    const String table = ROOT + "/date_cells.csv";
    // Rows are counted from the header as row 1, so date 1 is row 2 and date 3 is row 4. Date 2
    // has two cells under a header of four. Date 3 has two bad cells: a doubled space in its
    // reward and a word for its cost. Date 4 in row 5 is the good one.
    ASSERT_TRUE(FileAccess::write_text(table,
                                       "id,name,reward,cost\n"
                                       "1,A,10 emotion,12.5\n"
                                       "2,B\n"
                                       "3,C,\"5  gold\",lots\n"
                                       "4,D,3 gold,40\n"));
    String out;
    ASSERT_EQ(run_contenttool("gen-dates " + table + " " + OUT, &out), 0) << out;
    // The expected text holds the table's file name without its folder, then the row and the
    // column, so a designer can go straight to the cell.
    for (const auto& [row, column] : std::vector<std::pair<int, const char*>>{{2, "cost"}, {3, "reward"}, {4, "reward"}, {4, "cost"}}) {
        const String where = "[gen-dates] date_cells.csv row " + std::to_string(row) + " column " + column + ":";
        EXPECT_NE(out.find(where), String::npos) << where << "\n" << out;
    }
    EXPECT_EQ(out.find("row 5 column"), String::npos) << "good cells are not warned\n" << out;
    // The value rule stands: 12.5 reads as 12, a word as 0; the short line is dropped.
    EXPECT_EQ(read_json(OUT + "/ds_data1.json").as_dict().get("cost"), Variant(int64_t(12)));
    EXPECT_EQ(read_json(OUT + "/ds_data3.json").as_dict().get("cost"), Variant(int64_t(0)));
    EXPECT_FALSE(FileAccess::exists(OUT + "/ds_data2.json"));
}

TEST(GenDates, AMissingTableFailsAndWritesNothing) {
    std::filesystem::remove_all(ROOT.c_str());
    // OUT is made beforehand so that it can be listed after the failed run; an empty listing shows
    // that neither a record nor a date list was written.
    ASSERT_TRUE(FileAccess::make_dirs(OUT));
    String out;
    EXPECT_NE(run_contenttool("gen-dates " + ROOT + "/no_such.csv " + OUT, &out), 0);
    EXPECT_NE(out.find("No CSV found: " + ROOT + "/no_such.csv"), String::npos) << out;
    EXPECT_TRUE(FileAccess::list_dir(OUT).empty());
    EXPECT_NE(run_contenttool("gen-dates"), 0) << "usage";
}

TEST(GenDates, ShippedContentIsWhatTheGeneratorWrites) {
    const String content = String(LIFESIM_SOURCE_DIR) + "/content";
    std::filesystem::remove_all(ROOT.c_str());
    ASSERT_EQ(run_contenttool("gen-dates " + content + "/tables/date_scene_table.csv " + OUT), 0);
    const std::vector<String> written = FileAccess::list_dir(OUT);
    // A fixed count of the records and the date list together. Adding a named date to the shipped
    // table changes it, and this number has to follow.
    ASSERT_EQ(written.size(), 4u);
    for (const String& name : written) {
        SCOPED_TRACE(name);
        // The name comes from the listing of OUT, so the left side exists. A shipped file that is
        // missing reads as nil and fails here.
        EXPECT_EQ(read_json(OUT + "/" + name), read_json(content + "/resource/npc_data/date_scene_data/" + name))
            << "regenerate with contenttool gen-dates content/tables/date_scene_table.csv "
               "content/resource/npc_data/date_scene_data";
    }
}

}  // namespace
