// The NPC generator: records, baked bodies and the two index files from a small table; its
// failures; and the shipped NPC content is what it writes.
#include <filesystem>
#include <gtest/gtest.h>

#include "engine/core/file_access.h"
#include "engine/core/json.h"

#include "tests/tools/contenttool_run.h"

namespace {

const String ROOT = String(LIFESIM_BINARY_DIR) + "/test-gen-npcs";
// The command is given only this folder, yet the bodies appear in ROOT/scene/NPC. The path must
// therefore end in resource/npc_data for the content root to be found from it.
const String OUT = ROOT + "/resource/npc_data";

Variant read_json(const String& file) {
    String text;
    // An unreadable file gives a null Variant, so a comparison with an expected object fails and
    // the test goes on to its other checks.
    if (!FileAccess::read_text(file, text)) return Variant();
    return JSON::parse(text);
}

// The extra text is joined directly to the output path, so it has to start with a blank.
String gen(const String& extra = "") {
    return "gen-npcs " + String(LIFESIM_FIXTURES_DIR) + "/tools/npc_table.csv " + OUT + extra;
}

TEST(GenNPCs, RowsBecomeRecordsBodiesAndTheIndexFiles) {
    // The output folder is gone as well, so this run also shows that the command creates the
    // folders it needs.
    std::filesystem::remove_all(ROOT.c_str());
    ASSERT_EQ(run_contenttool(gen()), 0);
    EXPECT_EQ(read_json(OUT + "/npcd1.json"), JSON::parse(R"({"record_type": "NPCData", "nid": "1", "type": "friend",
        "npc_name": "NAME_A", "icon": "resource/npc_data/icon/a.png", "description": "", "npc_skin": "NPC/Adrian",
        "available_action": {"conversation": 1, "date": 1}, "relationship_level": {"FRIEND": 30},
        "npc_gift": {"gold": 2}, "npc_gift_rthres": 40, "npc_preference_limit": {},
        "npc_chat_list": ["resource/dialog_data/dialog7", "resource/dialog_data/dialog8"],
        "npc_prefer_date_scene": {"resource/npc_data/date_scene_data/ds_data3": 5, "plain_key": 2},
        "npc_prefer_travel": {"resource/travel/travel12": 10, "beach": -1},
        "npc_prefer_house": {"WP359": 4}, "npc_prefer_item": {"WP215": 6},
        "npc_confession_condition": "current_gold > 10", "npc_scene": "scene/NPC/npc_a",
        "tags": {"active": 1, "infidel": 1}})"));
    // Record and body refer to each other: npc_scene in the record names this file, and npc_res
    // here names the record, both without the extension.
    EXPECT_EQ(read_json(ROOT + "/scene/NPC/npc_a.json"),
              JSON::parse(R"({"record_type": "BakedScene", "template": "scene/NPC/npc_template_a",
                 "properties": {"npc_res": "resource/npc_data/npcd1", "npc_skin_name": "NPC/Adrian"}})"));
    EXPECT_FALSE(FileAccess::exists(OUT + "/npcd2.json")) << "a blank name makes no NPC";
    EXPECT_FALSE(FileAccess::exists(ROOT + "/scene/NPC/npc_b.json"));
    EXPECT_TRUE(FileAccess::exists(OUT + "/npcd4.json"));
    // An empty scene cell put into the path unchecked would give a file called just ".json".
    EXPECT_FALSE(FileAccess::exists(ROOT + "/scene/NPC/.json")) << "no scene cell, no body";
    // The pool maps a group to its NPCs. npcd1 has only the tags active and infidel but is also
    // listed under loveable, so that group does not come from the record's tags.
    EXPECT_EQ(read_json(OUT + "/npc_pool.json"), JSON::parse(R"({
        "active": ["resource/npc_data/npcd1", "resource/npc_data/npcd4"],
        "infidel": ["resource/npc_data/npcd1"],
        "loveable": ["resource/npc_data/npcd1", "resource/npc_data/npcd3"]})"));
    // Each NPC that was written starts with this same entry; the row with the blank name gets
    // none.
    const String entry = R"({"relationship": -1, "gift_time": 0, "is_lover": 0})";
    EXPECT_EQ(read_json(OUT + "/npc_progress.json"),
              JSON::parse(R"({"resource/npc_data/npcd1": )" + entry + R"(, "resource/npc_data/npcd3": )" + entry +
                          R"(, "resource/npc_data/npcd4": )" + entry + "}"));

    // Without progress the pool is written again and the ledger file keeps its content; without
    // scenes no body is baked.
    ASSERT_TRUE(FileAccess::write_text(OUT + "/npc_progress.json", R"({"kept": 1})"));
    // The pool is emptied so that the three groups found after the run prove it was written again.
    ASSERT_TRUE(FileAccess::write_text(OUT + "/npc_pool.json", "{}"));
    // The body baked by the first run has to go, or it would still be there when its absence is
    // checked.
    std::filesystem::remove_all((ROOT + "/scene").c_str());
    ASSERT_EQ(run_contenttool(gen(" --ignore-progress --ignore-scene")), 0);
    EXPECT_EQ(read_json(OUT + "/npc_progress.json"), JSON::parse(R"({"kept": 1})"));
    EXPECT_EQ(read_json(OUT + "/npc_pool.json").as_dict().size(), 3u);
    EXPECT_FALSE(FileAccess::exists(ROOT + "/scene/NPC/npc_a.json"));
}

TEST(GenNPCs, AMissingTableOrAnUnusableCellFails) {
    std::filesystem::remove_all(ROOT.c_str());
    ASSERT_TRUE(FileAccess::make_dirs(OUT));
    EXPECT_NE(run_contenttool("gen-npcs " + ROOT + "/no_such.csv " + OUT), 0);
    EXPECT_TRUE(FileAccess::list_dir(OUT).empty()) << "nothing written";
    EXPECT_NE(run_contenttool("gen-npcs"), 0) << "usage";
    EXPECT_NE(
        run_contenttool("gen-npcs " + String(LIFESIM_FIXTURES_DIR) + "/tools/npc_table.csv " + ROOT + "/elsewhere"), 0)
        << "bodies need the content root";

    // Cells that build file or scene paths must be usable as such; the other rows are written.
    const String table = ROOT + "/bad.csv";
    // Only the first row is usable. The others have, in turn, an id, a template and a scene that
    // climb out of their folder, and a template name that cannot be used.
    ASSERT_TRUE(FileAccess::write_text(table,
                                       "id,name,npc_scene_template,npc_scene\n"
                                       "1,A,npc_template_a,ok_body\n"
                                       "../2,B,npc_template_a,\n"
                                       "3,C,../npc_template_a,\n"
                                       "4,D,npc_template_a,../../evil\n"
                                       "5,E,npc_template_z,\n"));
    // A bad row makes the exit status non-zero, but it neither stops the run nor takes back the
    // good row.
    EXPECT_NE(run_contenttool("gen-npcs " + table + " " + OUT), 0);
    EXPECT_TRUE(FileAccess::exists(OUT + "/npcd1.json"));
    EXPECT_TRUE(FileAccess::exists(ROOT + "/scene/NPC/ok_body.json"));
    for (const char* id : {"3", "4", "5"}) EXPECT_FALSE(FileAccess::exists(OUT + "/npcd" + id + ".json")) << id;
    // Joined unchecked, the cell ../../evil would give ROOT/scene/NPC/../../evil.json, which is
    // this path.
    EXPECT_FALSE(FileAccess::exists(ROOT + "/evil.json"));
    // Each accepted row adds one entry, so a size of 1 shows that none of the four bad rows got
    // through, the one with the id ../2 included.
    EXPECT_EQ(read_json(OUT + "/npc_progress.json").as_dict().size(), 1u);
}

TEST(GenNPCs, EachCellANotationDropsAndEachShortLineIsWarnedWithTableRowAndColumn) {
    std::filesystem::remove_all(ROOT.c_str());
    ASSERT_TRUE(FileAccess::make_dirs(ROOT));
    const String table = ROOT + "/npc_cells.csv";
    // Warnings count the header as row 1, so the NPC with id 1 is in row 2. Its chat list is
    // quoted because it contains commas itself.
    ASSERT_TRUE(
        FileAccess::write_text(table,
                               "id,name,npc_scene_template,npc_gift,npc_gift_rthres,npc_prefer_item,npc_chat_list\n"
                               "1,A,npc_template_a,2  gold,40,WP1: 2,\"7,,8\"\n"
                               "2,B,npc_template_a\n"
                               "3,C,npc_template_a,,many,WP2 3,9\n"));
    String out;
    // Bad notation and short lines are only warned about; the exit status stays 0.
    ASSERT_EQ(run_contenttool("gen-npcs " + table + " " + OUT, &out), 0) << out;
    struct Warned {
        int row;
        const char* column;
    };
    // Row 2 has a doubled blank in the gift and an empty entry between two commas in the chat
    // list. Row 3 ends after three of seven cells and is reported at the first missing column,
    // npc_gift. In row 4 "many" is no number and "WP2 3" lacks its colon.
    for (const Warned& w : {Warned{2, "npc_gift"}, Warned{2, "npc_chat_list"}, Warned{3, "npc_gift"},
                            Warned{4, "npc_gift_rthres"}, Warned{4, "npc_prefer_item"}}) {
        const String where = "[gen-npcs] npc_cells.csv row " + std::to_string(w.row) + " column " + w.column + ":";
        EXPECT_NE(out.find(where), String::npos) << where << "\n" << out;
    }
    // The entry "WP1: 2" shows that a blank after the colon is accepted.
    EXPECT_EQ(out.find("column npc_prefer_item: entry \"WP1"), String::npos) << "a good cell is not warned";
    // The rule for the value stands: the doubled blank loses the amount, the bad count reads 0.
    EXPECT_EQ(read_json(OUT + "/npcd1.json").as_dict().get("npc_gift"), Variant(Dictionary{{"gold", 1}}));
    // A bad cell costs only its own value: npcd3 is still written although two of its cells were
    // warned about.
    EXPECT_EQ(read_json(OUT + "/npcd3.json").as_dict().get("npc_gift_rthres"), Variant(int64_t(0)));
    EXPECT_FALSE(FileAccess::exists(OUT + "/npcd2.json")) << "the short line is dropped";
}

TEST(GenNPCs, ShippedContentIsWhatTheGeneratorWrites) {
    const String content = String(LIFESIM_SOURCE_DIR) + "/content";
    std::filesystem::remove_all(ROOT.c_str());
    // The output goes to the test's own folder, so the shipped files are only read.
    ASSERT_EQ(run_contenttool("gen-npcs " + content + "/tables/npc_table.csv " + OUT), 0);
    for (const String& folder : {String("resource/npc_data"), String("scene/NPC")}) {
        const std::vector<String> written = FileAccess::list_dir(ROOT + "/" + folder);
        // Without this check an empty folder would pass, as the loop would compare nothing.
        ASSERT_FALSE(written.empty());
        for (const String& name : written) {
            SCOPED_TRACE(name);
            // Compared as parsed JSON, so layout does not matter. The pool and progress files lie
            // in resource/npc_data too and are compared along with the records.
            EXPECT_EQ(read_json(ROOT + "/" + folder + "/" + name), read_json(content + "/" + folder + "/" + name))
                << "regenerate with contenttool gen-npcs content/tables/npc_table.csv content/resource/npc_data";
        }
    }
}

}  // namespace
