/*
 * Runs two contenttool subcommands as separate commands and judges them by exit status, log text
 * and the files they leave. The gen-employees tests feed fixture tables and the shipped table to
 * the generator and compare templates and pool. The import-fix-people tests build a small roster,
 * NPC folder and table on disk, because that command updates an existing roster from all three.
 * Each test clears its own subfolder before it runs, so results of an earlier run cannot satisfy
 * it.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "engine/core/file_access.h"
#include "engine/core/json.h"

#include "tests/tools/contenttool_run.h"

namespace {

const String ROOT = String(LIFESIM_BINARY_DIR) + "/test-gen-employees";
const String FIXTURE = String(LIFESIM_FIXTURES_DIR) + "/employees";

// Creates the parent folders first, since opening an ofstream does not create them. The stream is
// a temporary that closes at the end of its statement, so the text is on disk before the tool is
// started.
void write(const String& file, const String& text) {
    std::filesystem::create_directories(std::filesystem::path(file.c_str()).parent_path());
    std::ofstream(file.c_str()) << text;
}

// Rows with an npc_id or a name pool become templates and pool entries (a row with both joins
// both pools); the row with neither is left out.
TEST(GenEmployees, TableBecomesTheExpectedTemplatesAndPool) {
    const String out = ROOT + "/ok";
    std::filesystem::remove_all(out.c_str());
    String log;
    const int rc = run_contenttool("gen-employees " + FIXTURE + "/employee_table.csv " + out, &log);
    // A status of -1 is kept apart from an ordinary failure, so that an absent tool stops the test
    // with its own message.
    ASSERT_NE(rc, -1) << "contenttool not built";
    EXPECT_EQ(rc, 0) << log;
    expect_expected_output(FIXTURE + "/expected.json", out);
    EXPECT_FALSE(FileAccess::exists(out + "/employee4.json"));
}

// Every cell read other than written is warned with table, row and column; a range cell that is
// no range skips its row and fails the run.
TEST(GenEmployees, DroppedOrChangedCellsAreWarnedWhereTheyAre) {
    const String out = ROOT + "/warn";
    std::filesystem::remove_all(out.c_str());
    String log;
    EXPECT_NE(run_contenttool("gen-employees " + FIXTURE + "/warn_table.csv " + out, &log), 0);
    // Each entry is searched for as a substring of the log, so the order of the warnings does not
    // matter. The last two entries stop at the colon and leave the reason open.
    for (const char* line : {
             "warn_table.csv row 2 column chance: \"many\" is not a number, read as 0",
             "warn_table.csv row 2 column leadership: \"1:5 roughly\" read as \"1:5\"",
             "warn_table.csv row 2 column hair_pool: empty entry dropped",
             "warn_table.csv row 2 column foot_pool: \"boots9\" names no skin part",
             "warn_table.csv row 3 column leadership: \"tall\" is neither a number nor a range, row skipped",
             "warn_table.csv row 4 column work_power:",
             "warn_table.csv row 5 column talent:",
         })
        EXPECT_NE(log.find(line), String::npos) << line << "\n" << log;
    EXPECT_TRUE(FileAccess::exists(out + "/employee1.json"));
    // The row whose leadership cell is "tall" gives no template, while the row before it, which
    // had only repairable cells, is still written although the run as a whole fails.
    EXPECT_FALSE(FileAccess::exists(out + "/employee2.json"));
    EXPECT_EQ(read_json_file(out + "/employee1.json").as_dict().get("hair_pool"), (Array{"hair1", "hair2"}));
    const Array random = read_json_file(out + "/employee_pool.json").as_dict().get("random_pool").as_array();
    // Stops the test before random[0] would be read from an empty pool.
    ASSERT_FALSE(random.empty());
    // The chance cell "many" is not a number, so the pool entry exists with a chance of 0 instead
    // of being dropped.
    EXPECT_EQ(random[0].as_dict().get("chance"), Variant(0.0));
}

TEST(GenEmployees, MissingTableOrArgumentsFailAndWriteNothing) {
    const String out = ROOT + "/missing";
    std::filesystem::remove_all(out.c_str());
    String log;
    EXPECT_NE(run_contenttool("gen-employees /nonexistent/employee_data.csv " + out, &log), 0);
    EXPECT_NE(log.find("No CSV found: /nonexistent/employee_data.csv"), String::npos) << log;
    // Even the output folder must not be created when the table cannot be found.
    EXPECT_FALSE(FileAccess::dir_exists(out));
    EXPECT_NE(run_contenttool("gen-employees only-one-argument"), 0);
}

TEST(GenEmployees, ShippedTemplatesAreWhatTheGeneratorWrites) {
    expect_shipped_output("gen-employees", "tables/employee_data.csv", "resource/start_company/employee_data",
                          ROOT + "/shipped");
}

// The roster importer: each problem stops it with its line and leaves the roster as it was.
TEST(ImportFixPeople, EachProblemStopsTheImportWithItsMessage) {
    const String dir = ROOT + "/roster";
    // The nine columns the importer looks up by name. Cases append rows to this header, which is
    // row 1, so the first appended row is reported as row 2.
    const String header = "编号,NPC名称,领导力,管理能力,工作能力,潜力,态度,工资需求,天赋\n";
    const String empty_roster = "{\"record_type\": \"FixRecruitmentPeople\", \"fix_people\": []}\n";
    // One broken setup. The flags choose which inputs exist on disk, and message is a substring
    // the log must contain.
    struct Case {
        const char* name;
        String table;  // "" for no table file
        bool roster = true;
        bool npcs = true;
        bool broken_npc = false;
        const char* message;
    };
    // Every case spoils one thing and leaves the rest usable, so the expected message can come
    // from that thing alone. The short row has three cells, so the fourth column is the one
    // reported. In the unknown NPC case an empty line precedes the row, and the reported row is 3,
    // which shows that empty lines are counted.
    const Case cases[] = {
        {"no roster", header, false, true, false, "ImportFixPeople: 无法加载资源 "},
        {"no table", "", true, true, false, "ImportFixPeople: 无法打开 CSV: "},
        {"no talent column", "编号,NPC名称,领导力,管理能力,工作能力,潜力,态度,工资需求\n", true, true, false,
         "ImportFixPeople: CSV 缺少列: 天赋"},
        {"no NPC folder", header, true, false, false, "ImportFixPeople: 无法打开 NPC 目录: "},
        {"broken NPC", header, true, true, true, "ImportFixPeople: 无法加载 NPCData: "},
        {"short row", header + "1,FX_NPC_A,5\n", true, true, false, "ImportFixPeople: 第 2 行缺少列 管理能力"},
        {"no name", header + "1\n", true, true, false, "ImportFixPeople: 第 2 行缺少列 NPC 名称"},
        {"blank cell", header + "1,FX_NPC_A,5,4,7,4, ,256,1.1\n", true, true, false, "ImportFixPeople: 第 2 行列 态度 为空"},
        {"unknown NPC", header + "\n1,FX_NOBODY,5,4,7,4,16,256,1.1\n", true, true, false,
         "ImportFixPeople: 第 3 行找不到 NPCData: FX_NOBODY"},
        {"no icon", header + "1,FX_NPC_B,5,4,7,4,16,256,1.1\n", true, true, false,
         "ImportFixPeople: 第 2 行 NPC 图标路径为空: FX_NPC_B"},
        {"bad icon", header + "1,FX_NPC_C,5,4,7,4,16,256,1.1\n", true, true, false,
         "ImportFixPeople: 第 2 行 NPC 图标无效: resource/npc_data/icon/Nobody.png"},
        {"icon that is no picture", header + "1,FX_NPC_D,5,4,7,4,16,256,1.1\n", true, true, false,
         "ImportFixPeople: 第 2 行 NPC 图标无效: resource/npc_data/npc_pool.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is rebuilt for each case, otherwise a roster, table or npcd9.json from the
        // case before would remain and change which problem is met first.
        std::filesystem::remove_all(dir.c_str());
        std::filesystem::create_directories(dir.c_str());
        if (!c.table.empty()) write(dir + "/table.csv", c.table);
        if (c.roster) write(dir + "/fix_people.json", empty_roster);
        if (c.npcs) {
            write(dir + "/npc/npcd1.json",
                  "{\"record_type\": \"NPCData\", \"npc_name\": \"FX_NPC_A\", \"icon\": \"resource/npc_data/icon/Adrian.png\"}");
            write(dir + "/npc/npcd2.json", "{\"record_type\": \"NPCData\", \"npc_name\": \"FX_NPC_B\", \"icon\": \"\"}");
            write(dir + "/npc/npcd3.json",
                  "{\"record_type\": \"NPCData\", \"npc_name\": \"FX_NPC_C\", \"icon\": \"resource/npc_data/icon/Nobody.png\"}");
            write(dir + "/npc/npcd4.json", "{\"record_type\": \"NPCData\", \"npc_name\": \"FX_NPC_D\", \"icon\": "
                                           "\"resource/npc_data/npc_pool.json\"}");
            // A JSON file in the NPC folder that is no NPC record must not stop the import, unlike
            // the unparsable npcd9.json below.
            write(dir + "/npc/npc_pool.json", "{\"not\": \"a record\"}");
            if (c.broken_npc) write(dir + "/npc/npcd9.json", "{ broken");
        }
        String log;
        EXPECT_NE(run_contenttool("import-fix-people " + dir + "/table.csv " + dir + "/fix_people.json " + dir + "/npc", &log), 0);
        EXPECT_NE(log.find(c.message), String::npos) << log;
        // Parsed values are compared, so the check is on the roster's content and not its layout.
        // Without a roster on disk there is nothing to compare.
        if (c.roster) {
            EXPECT_EQ(read_json_file(dir + "/fix_people.json"), JSON::parse(empty_roster));
        }
    }
    EXPECT_NE(run_contenttool("import-fix-people a b"), 0);
}

TEST(ImportFixPeople, RowsBecomeFixedCandidatesWithTheNPCsFaces) {
    const String dir = ROOT + "/roster_ok";
    std::filesystem::remove_all(dir.c_str());
    write(dir + "/fix_people.json", "{\"record_type\": \"FixRecruitmentPeople\", \"fix_people\": []}");
    write(dir + "/npc/npcd1.json",
          "{\"record_type\": \"NPCData\", \"npc_name\": \"FX_NPC_A\", \"icon\": \"resource/npc_data/icon/Adrian.png\"}");
    // The header has padded names and its columns in another order than in the test above, so
    // cells must be matched by trimmed column name. The row of blank cells gives no candidate.
    write(dir + "/table.csv",
          "编号, NPC名称 ,领导力, 天赋 ,管理能力,工作能力,潜力,态度,工资需求\n1,FX_NPC_A,5,1.1,4,7,4,16,999\n , ,\n"
          "2,FX_NPC_A,1,1.0,2,3,0,10,80\n");
    String log;
    ASSERT_EQ(run_contenttool("import-fix-people " + dir + "/table.csv " + dir + "/fix_people.json " + dir + "/npc", &log),
              0)
        << log;
    EXPECT_NE(log.find("ImportFixPeople: 已导入 2 条角色到 " + dir + "/fix_people.json"), String::npos) << log;
    const Array people = read_json_file(dir + "/fix_people.json").as_dict().get("fix_people").as_array();
    ASSERT_EQ(people.size(), 2u);
    const Dictionary first = people[0].as_dict();
    // The id is the NPC name in lower case followed by the table row. The first row is 2, the
    // blank row takes 3, and the second use of the same NPC gets 4, so the two ids differ.
    EXPECT_EQ(first.get("candidate_id"), Variant("fixed_candidate_fx_npc_a_2"));
    EXPECT_EQ(first.get("candidate_type"), Variant(int64_t(1)));
    EXPECT_EQ(first.get("avatar"), Variant("resource/npc_data/icon/Adrian.png"));
    EXPECT_EQ(first.get("salary"), Variant(int64_t(999)));  // the table's salary, not the computed one
    EXPECT_EQ(first.get("talent"), Variant(1.1));
    EXPECT_EQ(first.get("work"), Variant(int64_t(7)));
    EXPECT_EQ(people[1].as_dict().get("candidate_id"), Variant("fixed_candidate_fx_npc_a_4"));
}

}  // namespace
