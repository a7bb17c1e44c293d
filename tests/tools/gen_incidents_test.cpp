/*
 * Runs gen-incidents on a fixture table and on the shipped one, and checks the records, the pool
 * and the log lines. The output goes to resource/incident below a scratch content root, so that a
 * course folder can be placed beside it for the course references to be checked against. Warnings
 * alone leave the exit status at 0, while a table that cannot be found makes it fail.
 */
#include <filesystem>
#include <gtest/gtest.h>

#include "engine/core/file_access.h"
#include "engine/core/json.h"

#include "tests/tools/contenttool_run.h"

namespace {

const String ROOT = String(LIFESIM_BINARY_DIR) + "/test-gen-incidents";
const String FIXTURE = String(LIFESIM_FIXTURES_DIR) + "/incidents";

// Records of the named rows of the header's width, and a pool without any row's child (the child
// row stands before its parent); the cells the notations read otherwise are warned about by row
// and column while the notations' values stand.
TEST(GenIncidents, TableBecomesRecordsAndAPoolOfRootIncidents) {
    std::filesystem::remove_all(ROOT);
    const String out = ROOT + "/resource/incident";
    FileAccess::make_dirs(ROOT + "/resource/course");
    // The one course that exists. An empty object is enough, as references need only the file:
    // courseid1 passes without a warning and courseid99 is warned about.
    FileAccess::write_text(ROOT + "/resource/course/course1.json", "{}");
    String log;
    const int rc = run_contenttool("gen-incidents " + FIXTURE + "/incident_table.csv " + out, &log);
    ASSERT_NE(rc, -1) << "contenttool not built";
    EXPECT_EQ(rc, 0);
    const Dictionary expected = expect_expected_output(FIXTURE + "/expected.json", out);
    // The comparison above covers the expected files, and the equal count rules out extra ones.
    EXPECT_EQ(FileAccess::list_dir(out).size(), size_t(expected.size())) << "no unnamed or short row";
    for (const char* line : {
             "incident_table.csv row 2 column fail_result: entry \"gold 5\" read as gold 1",
             "incident_table.csv row 2 column base_success_chance: \"abc\" is not a number",
             "incident_table.csv row 3 column course_progress_effect: courseid99 names no course",
             "incident_table.csv row 5 column chance: 4 fields for the 19 columns",
             "start generating data",
             "resource/incident/incident9",
             "generation finished",
         }) {
        SCOPED_TRACE(line);
        EXPECT_NE(log.find(line), String::npos) << log;
    }
    // The reference to the existing course must not be reported, which shows that the check looks
    // at the course files and does not warn about every reference.
    EXPECT_EQ(log.find("courseid1 names"), String::npos);
}

TEST(GenIncidents, AMissingTableFailsAndWritesNothing) {
    const String out = ROOT + "/missing";
    std::filesystem::remove_all(out);
    String log;
    EXPECT_NE(run_contenttool("gen-incidents /nonexistent/incident_table.csv " + out, &log), 0);
    EXPECT_NE(log.find("No CSV found: /nonexistent/incident_table.csv"), String::npos) << log;
    // The run must stop before it creates the output folder.
    EXPECT_FALSE(FileAccess::dir_exists(out));
    EXPECT_NE(run_contenttool("gen-incidents only-one-argument"), 0);
}

TEST(GenIncidents, ShippedIncidentsAreWhatTheGeneratorWrites) {
    const String content = String(LIFESIM_SOURCE_DIR) + "/content";
    const String out = ROOT + "/shipped/resource/incident";
    // Old output has to go first, since the file count below would include it.
    std::filesystem::remove_all(ROOT + "/shipped");
    ASSERT_EQ(run_contenttool("gen-incidents " + content + "/tables/incident_table.csv " + out), 0);
    const std::vector<String> written = FileAccess::list_dir(out);
    // Keeps the test from passing on two empty folders, where the loop would compare nothing.
    ASSERT_FALSE(written.empty());
    // The loop goes over generated names, so a shipped record that the generator no longer makes
    // is caught by this count.
    EXPECT_EQ(written.size(), FileAccess::list_dir(content + "/resource/incident").size());
    for (const String& name : written) {
        SCOPED_TRACE(name);
        // Parsed values are compared here, so differences in spacing do not count.
        EXPECT_EQ(read_json_file(out + "/" + name), read_json_file(content + "/resource/incident/" + name))
            << "regenerate with contenttool gen-incidents";
    }
}

}  // namespace
