#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "engine/core/file_access.h"
#include "engine/core/json.h"

#include "tests/tools/contenttool_run.h"

namespace {

const String ROOT = String(LIFESIM_BINARY_DIR) + "/test-gen-courses";
const String FIXTURE = String(LIFESIM_FIXTURES_DIR) + "/courses";

// The table's named rows of the header's width become the fixture's records and index files;
// the unnamed row and the short row are left out.
TEST(GenCourses, TableBecomesTheExpectedRecordsAndIndexFiles) {
    const String out = ROOT + "/ok";
    std::filesystem::remove_all(out);
    int rc = run_contenttool("gen-courses " + FIXTURE + "/course_table.csv " + out);
    ASSERT_NE(rc, -1) << "contenttool not built";
    EXPECT_EQ(rc, 0);
    expect_expected_output(FIXTURE + "/expected.json", out);
    EXPECT_FALSE(FileAccess::exists(out + "/course8.json"));
    EXPECT_FALSE(FileAccess::exists(out + "/course9.json"));
}

TEST(GenCourses, MissingTableFailsAndWritesNothing) {
    const String out = ROOT + "/missing";
    std::filesystem::remove_all(out);
    EXPECT_NE(run_contenttool("gen-courses /nonexistent/course_table.csv " + out), 0);
    EXPECT_FALSE(FileAccess::dir_exists(out));
    EXPECT_NE(run_contenttool("gen-courses only-one-argument"), 0);
}

}  // namespace
