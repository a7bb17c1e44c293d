#include <filesystem>
#include <gtest/gtest.h>

#include "engine/core/file_access.h"
#include "engine/core/json.h"

#include "tests/tools/contenttool_run.h"

namespace {

const String ROOT = String(LIFESIM_BINARY_DIR) + "/test-gen-travels";
const String FIXTURE = String(LIFESIM_FIXTURES_DIR) + "/travel";

Variant read_json(const String& file) {
    String text;
    EXPECT_TRUE(FileAccess::read_text(file, text)) << file;
    return JSON::parse(text);
}

// A fresh folder with a copy of the fixture's price file, which the run rewrites.
String prepare(const String& name) {
    const String dir = ROOT + "/" + name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(FIXTURE + "/travel_price_data.json", dir + "/prices.json");
    return dir;
}

// Named rows of the header's width become records; the menu lists them per level in row order
// (all eight panels present), the progress holds their photos and recipes, and the price file
// takes the cost of each level's last row as its "base" and keeps its other keys.
TEST(GenTravels, TableBecomesTheRecordsMenuProgressAndPrices) {
    const String dir = prepare("ok");
    String output;
    const int rc = run_contenttool("gen-travels " + FIXTURE + "/travel_table.csv " + dir + "/prices.json " + dir +
                                       "/out",
                                   &output);
    ASSERT_NE(rc, -1) << "contenttool not built";
    EXPECT_EQ(rc, 0) << output;
    for (const char* f : {"travel1", "travel2", "travel3", "travel_menu", "travel_progress"}) {
        SCOPED_TRACE(f);
        EXPECT_EQ(read_json(dir + "/out/" + f + ".json"), read_json(FIXTURE + "/expected/" + f + ".json"));
    }
    EXPECT_EQ(read_json(dir + "/prices.json"), read_json(FIXTURE + "/expected/travel_price_data.json"));
    EXPECT_FALSE(FileAccess::exists(dir + "/out/travel4.json")) << "a row without a name";
    EXPECT_FALSE(FileAccess::exists(dir + "/out/travel5.json")) << "a short row";
    EXPECT_NE(output.find("travel_table.csv row 6 column cost: 5 fields for the 16 columns"), String::npos) << output;
}

TEST(GenTravels, AMissingTableOrPriceFileFailsAndWritesNothing) {
    const String dir = prepare("missing");
    const String before = [&] {
        String t;
        FileAccess::read_text(dir + "/prices.json", t);
        return t;
    }();
    const struct {
        String table, prices, missing;
    } cases[] = {
        {dir + "/none.csv", dir + "/prices.json", dir + "/none.csv"},
        {FIXTURE + "/travel_table.csv", dir + "/none.json", dir + "/none.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        String output;
        EXPECT_NE(run_contenttool("gen-travels " + c.table + " " + c.prices + " " + dir + "/out", &output), 0);
        EXPECT_NE(output.find("No CSV found: " + c.missing), String::npos) << output;
        EXPECT_FALSE(FileAccess::dir_exists(dir + "/out"));
        String after;
        EXPECT_TRUE(FileAccess::read_text(dir + "/prices.json", after));
        EXPECT_EQ(after, before);
    }
    EXPECT_NE(run_contenttool("gen-travels " + FIXTURE + "/travel_table.csv " + dir + "/out"), 0);
}

// Each cell read other than written is a warning naming table, row and column; a cell the record
// cannot take refuses its row with an error and makes the run fail.
TEST(GenTravels, CellsReadOtherThanWrittenAreNamedByRowAndColumn) {
    const String dir = prepare("cells");
    const String table = dir + "/odd_travels.csv";
    ASSERT_TRUE(FileAccess::write_text(
        table,
        "id,name,cost_level,cost,reward,recipe,photo,travel_scene,travel_bgm,bind_event\n"
        "1,T_ONE,price1,12.5,\"5 gold, [G1:abc]\",,,,,3001\n"
        "2,T_TWO,price9,100,,,,,,3001\n"
        "3,T_THREE,price2,abc,,[R1:2],[p1:1],../up,/abs.wav,\n"
        "bad id,T_FOUR,price3,10,,,,,,3001\n"
        "5,T_FIVE,price1,10,,,,,,\n"));
    String output;
    EXPECT_NE(run_contenttool("gen-travels " + table + " " + dir + "/prices.json " + dir + "/out", &output), 0);
    const char* lines[] = {
        "odd_travels.csv row 2 column cost: 12.5 read as 12",
        "odd_travels.csv row 2 column reward: entry \"G1:abc\" read as G1 1 chance 1",
        "odd_travels.csv row 3 column cost_level: \"price9\" is none of price1 .. price8, row skipped",
        "odd_travels.csv row 4 column cost: \"abc\" is not a number, read as 0",
        "odd_travels.csv row 4 column recipe: only plain recipe ids are allowed, row skipped",
        "odd_travels.csv row 4 column photo: only plain photo names are allowed, row skipped",
        "odd_travels.csv row 4 column travel_scene: \"../up\" leaves the content folder, row skipped",
        "odd_travels.csv row 4 column travel_bgm: \"/abs.wav\" leaves the content folder, row skipped",
        "odd_travels.csv row 4 column bind_event: empty, the path names no numbered event",
        "odd_travels.csv row 6 column bind_event: empty, the path names no numbered event",
        "odd_travels.csv row 5 \"T_FOUR\": unusable id \"bad id\", row skipped",
    };
    for (const char* line : lines) EXPECT_NE(output.find(line), String::npos) << line << "\n" << output;
    EXPECT_TRUE(FileAccess::exists(dir + "/out/travel1.json"));
    // An empty cell still gives the column's path.
    EXPECT_EQ(read_json(dir + "/out/travel5.json").as_dict().get("bind_event"), Variant("resource/event/event"));
    for (const char* f : {"travel2.json", "travel3.json"}) EXPECT_FALSE(FileAccess::exists(dir + "/out/" + f)) << f;
    const Dictionary menu = read_json(dir + "/out/travel_menu.json").as_dict();
    EXPECT_EQ(menu.size(), 8u);
    EXPECT_EQ(menu.get("travel_address_choice_panel8_1"),
              Variant(Array{"resource/travel/travel1", "resource/travel/travel5"}));
}

}  // namespace
