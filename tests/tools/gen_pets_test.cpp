// The pet generator: records and baked bodies from a small table, its warnings and failures,
// and the shipped pet content is what it writes.
#include <filesystem>
#include <gtest/gtest.h>

#include "engine/core/file_access.h"
#include "engine/core/json.h"

#include "tests/tools/contenttool_run.h"

namespace {

const String ROOT = String(LIFESIM_BINARY_DIR) + "/test-gen-pets";
// The command gets only this path, while the bodies are expected in ROOT/scene/pet, so it has to
// end in resource/pet below the content root.
const String OUT = ROOT + "/resource/pet";

Variant read_json(const String& file) {
    String text;
    // An unreadable file becomes a null Variant, which differs from any expected object, so the
    // check fails without ending the test.
    if (!FileAccess::read_text(file, text)) return Variant();
    return JSON::parse(text);
}

TEST(GenPets, RowsBecomeRecordsAndBakedBodies) {
    // Starting from nothing matters for the file count below, which a leftover record would
    // change.
    std::filesystem::remove_all(ROOT.c_str());
    String out;
    ASSERT_EQ(run_contenttool("gen-pets " + String(LIFESIM_FIXTURES_DIR) + "/tools/pet_table.csv " + OUT, &out), 0)
        << out;
    EXPECT_EQ(read_json(OUT + "/p1.json"), JSON::parse(R"({"record_type": "PetData", "pid": "1", "type": "cat",
        "pet_name": "PET_A", "icon": "resource/pet/icon/a.png", "description": "PET_A_DESC",
        "pet_skin": "Ginger", "pet_scene": "scene/pet/pet_a", "tags": {"indoor": 1, "calm": 2},
        "item_id": "WP9"})"));
    // The body repeats the skin and item of the record, with pet_skin stored as init_skin_name.
    // Unlike an NPC body it holds no path back to its record.
    EXPECT_EQ(read_json(ROOT + "/scene/pet/pet_a.json"),
              JSON::parse(R"({"record_type": "BakedScene", "template": "scene/pet/cat_template",
                 "properties": {"init_skin_name": "Ginger", "item_id": "WP9"}})"));
    EXPECT_FALSE(FileAccess::exists(OUT + "/p2.json")) << "a blank name makes no pet";
    EXPECT_FALSE(FileAccess::exists(ROOT + "/scene/pet/pet_b.json"));
    // The record is written even without a scene; its pet_scene is then an empty string, not a
    // missing key.
    EXPECT_EQ(read_json(OUT + "/p3.json").as_dict().get("pet_scene"), Variant("")) << "no scene cell, no body";
    // These messages are part of what is tested, so rewording them in the tool breaks this test.
    EXPECT_NE(out.find("start generating data"), String::npos);
    EXPECT_NE(out.find("scene saved successfully"), String::npos);
    EXPECT_NE(out.find("generation finished"), String::npos);
    // The two files are p1.json and p3.json; an index file beside them would make three.
    EXPECT_EQ(FileAccess::list_dir(OUT).size(), 2u) << "no index file";

    // The body from the first run is removed, since it would otherwise still be found after the
    // run that must not bake one.
    std::filesystem::remove_all((ROOT + "/scene").c_str());
    ASSERT_EQ(
        run_contenttool("gen-pets " + String(LIFESIM_FIXTURES_DIR) + "/tools/pet_table.csv " + OUT + " --ignore-scene"),
        0);
    EXPECT_TRUE(FileAccess::exists(OUT + "/p1.json"));
    EXPECT_FALSE(FileAccess::exists(ROOT + "/scene/pet/pet_a.json"));
}

TEST(GenPets, BadCellsAndShortLinesAreWarnedWithTableRowAndColumn) {
    std::filesystem::remove_all(ROOT.c_str());
    ASSERT_TRUE(FileAccess::make_dirs(ROOT));
    const String table = ROOT + "/pet_cells.csv";
    // The header is row 1. Row 2 has a doubled blank in its tags, row 3 ends after two of four
    // cells, and row 4 is good, because a tag may stand without an amount.
    ASSERT_TRUE(FileAccess::write_text(table,
                                       "id,name,pet_scene_template,tags\n"
                                       "1,A,cat_template,2  calm\n"
                                       "2,B\n"
                                       "3,C,cat_template,indoor\n"));
    String out;
    // Warnings leave the exit status at 0, unlike the unusable cells of the next test.
    ASSERT_EQ(run_contenttool("gen-pets " + table + " " + OUT, &out), 0) << out;
    // For the short line only the row is fixed here; the text searched for stops before the column
    // name.
    for (const char* where : {"[gen-pets] pet_cells.csv row 2 column tags:", "[gen-pets] pet_cells.csv row 3 column"})
        EXPECT_NE(out.find(where), String::npos) << where << "\n" << out;
    EXPECT_EQ(out.find("row 4 column"), String::npos) << "a good row is not warned";
    // The notation's rule stands: the doubled blank loses the amount.
    EXPECT_EQ(read_json(OUT + "/p1.json").as_dict().get("tags"), Variant(Dictionary{{"calm", 1}}));
    EXPECT_FALSE(FileAccess::exists(OUT + "/p2.json")) << "the short line is dropped";
}

TEST(GenPets, AMissingTableOrAnUnusableCellFails) {
    std::filesystem::remove_all(ROOT.c_str());
    // The folder is created first, so the empty listing below is that of a real folder the command
    // left alone.
    ASSERT_TRUE(FileAccess::make_dirs(OUT));
    String out;
    EXPECT_NE(run_contenttool("gen-pets " + ROOT + "/no_such.csv " + OUT, &out), 0);
    // The message repeats the path just as it was given on the command line.
    EXPECT_NE(out.find("No CSV found: " + ROOT + "/no_such.csv"), String::npos) << out;
    EXPECT_TRUE(FileAccess::list_dir(OUT).empty()) << "nothing written";
    EXPECT_NE(run_contenttool("gen-pets"), 0) << "usage";

    const String table = ROOT + "/bad.csv";
    // One good row and four bad ones: a template and a scene that climb out of their folder, a
    // template name that cannot be used, and an id that is a path.
    ASSERT_TRUE(FileAccess::write_text(table,
                                       "id,name,pet_scene_template,pet_scene\n"
                                       "1,A,cat_template,ok_body\n"
                                       "2,B,../cat_template,\n"
                                       "3,C,cat_template,../../evil\n"
                                       "4,D,no_template,\n"
                                       "../5,E,cat_template,\n"));
    // The run reports failure, yet the good row keeps its record and its body.
    EXPECT_NE(run_contenttool("gen-pets " + table + " " + OUT), 0);
    EXPECT_TRUE(FileAccess::exists(OUT + "/p1.json"));
    EXPECT_TRUE(FileAccess::exists(ROOT + "/scene/pet/ok_body.json"));
    for (const char* id : {"2", "3", "4"}) EXPECT_FALSE(FileAccess::exists(OUT + "/p" + String(id) + ".json")) << id;
    // ROOT/scene/pet/../../evil.json comes down to this path, which is where an unchecked scene
    // cell would write.
    EXPECT_FALSE(FileAccess::exists(ROOT + "/evil.json"));

    // A header alone: nothing to write, and that is no failure.
    ASSERT_TRUE(FileAccess::write_text(table, "id,name,pet_scene_template\n"));
    // The string still holds text from an earlier run, so it is cleared to make sure the message
    // found next belongs to this one.
    out.clear();
    EXPECT_EQ(run_contenttool("gen-pets " + table + " " + OUT, &out), 0);
    EXPECT_NE(out.find("generation finished"), String::npos);
}

TEST(GenPets, ShippedContentIsWhatTheGeneratorWrites) {
    const String content = String(LIFESIM_SOURCE_DIR) + "/content";
    std::filesystem::remove_all(ROOT.c_str());
    ASSERT_EQ(run_contenttool("gen-pets " + content + "/tables/pet_table.csv " + OUT), 0);
    for (const String& folder : {String("resource/pet"), String("scene/pet")}) {
        const std::vector<String> written = FileAccess::list_dir(ROOT + "/" + folder);
        ASSERT_FALSE(written.empty());
        // Equal counts make the check work both ways: a shipped file that the table no longer
        // produces fails here, as the loop sees only written names. The shipped folders can
        // therefore hold nothing but generated entries.
        EXPECT_EQ(written.size(), FileAccess::list_dir(content + "/" + folder).size()) << folder;
        for (const String& name : written) {
            SCOPED_TRACE(name);
            // Parsed values are compared, so a difference in layout alone does not call for
            // regenerating.
            EXPECT_EQ(read_json(ROOT + "/" + folder + "/" + name), read_json(content + "/" + folder + "/" + name))
                << "regenerate with contenttool gen-pets content/tables/pet_table.csv content/resource/pet";
        }
    }
}

}  // namespace
