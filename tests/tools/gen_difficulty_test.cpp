/*
 * Runs the gen-difficulty subcommand on a small hand-written CSV and compares the JSON it writes
 * with one exact expected text. The input rows are chosen so that trimming, number parsing,
 * replacement and skipping all show in that text. Two calls with unusable arguments must then
 * fail.
 */
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "engine/core/file_access.h"
#include "engine/core/json.h"

#include "tests/tools/contenttool_run.h"

namespace {

const String OUT = String(LIFESIM_BINARY_DIR) + "/test-gen-difficulty";

}  // namespace

TEST(GenDifficulty, TableBecomesSortedCompactJson) {
    // Clearing the folder first means a difficulty_data.json left by an earlier run cannot pass
    // for this run's output.
    std::filesystem::remove_all(OUT);
    std::filesystem::create_directories(OUT);
    const String table = OUT + "/difficulty.csv";
    ASSERT_TRUE(
        FileAccess::write_text(table,
                               "difficulty,v_name,v_type,value,possible_path,property\n"
                               "hard,z_rate,float,2.5,\" ../A, ../B \",rate\n"  // trimmed ends, pieces kept as they are
                               "hard,a_count,int,abc,/root/X,count\n"           // not a number: 0
                               "hard,a_count,int,3,/root/Y,count\n"             // a later row replaces an earlier one
                               "easy,m_empty,,,,\n"                             // empty cells give no keys
                               ",nameless,float,1,../A,rate\n"                  // no difficulty: skipped
                               "easy,short_row,float\n"));                      // wrong width: dropped
    ASSERT_EQ(run_contenttool("gen-difficulty " + table + " " + OUT), 0);
    String text;
    ASSERT_TRUE(FileAccess::read_text(OUT + "/difficulty_data.json", text));
    // Raw text is compared, so key order, spacing and number form all count: easy comes before
    // hard although its rows stand later, and the int row's 3 is written as 3.0.
    EXPECT_EQ(
        text,
        R"({"easy":{"m_empty":{}},"hard":{"a_count":{"possible_path":["/root/Y"],"property":"count","v_type":"int","value":3.0},)"
        R"("z_rate":{"possible_path":["../A"," ../B"],"property":"rate","v_type":"float","value":2.5}}})");
    EXPECT_NE(run_contenttool("gen-difficulty " + OUT + "/missing.csv " + OUT), 0);
    // The output folder argument is left out here.
    EXPECT_NE(run_contenttool("gen-difficulty " + table), 0);
}
