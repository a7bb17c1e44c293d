/*
 * Runs the contenttool gen-jobs command on a fixture table and compares the JSON it writes with
 * expected files. The first test then loads one written record through the resource loader, so the
 * output is checked both as JSON and as a typed JobData. The second covers a missing table and a
 * missing argument. Output files are removed before a run, so that leftovers cannot decide a
 * check.
 */
#include <cstdlib>
#include <gtest/gtest.h>

#include "engine/core/file_access.h"
#include "engine/core/json.h"
#include "engine/core/paths.h"
#include "engine/scene/resource_loader.h"
#include "game/careers/job_data.h"

#include "tests/tools/contenttool_run.h"

namespace {

const String ROOT = String(LIFESIM_BINARY_DIR) + "/test-gen-jobs";
const String OUT = ROOT + "/resource/job";
const String FIXTURES = String(LIFESIM_FIXTURES_DIR) + "/jobs";

Variant read_json(const String& file) {
    String text;
    EXPECT_TRUE(FileAccess::read_text(file, text)) << file;
    return JSON::parse(text);
}

TEST(GenJobs, TableRowsBecomeTheRecordsAndIndexOfTheFixture) {
    for (const char* f : {"/job7.json", "/job8.json", "/job9.json", "/job10.json", "/job_progress.json"})
        FileAccess::remove(OUT + f);
    int rc = run_contenttool("gen-jobs " + FIXTURES + "/job_table.csv " + OUT);
    // The value -1 is kept apart from a failing exit, and stops the test before any file is
    // compared.
    ASSERT_NE(rc, -1) << "contenttool not built";
    EXPECT_EQ(rc, 0);
    for (const char* f : {"/job7.json", "/job8.json", "/job_progress.json"}) {
        SCOPED_TRACE(f);
        EXPECT_EQ(read_json(OUT + f), read_json(FIXTURES + "/expected" + f));
    }
    EXPECT_FALSE(FileAccess::exists(OUT + "/job9.json")) << "a row without a name";
    EXPECT_FALSE(FileAccess::exists(OUT + "/job10.json")) << "a row with too few cells";

    // With ROOT as the content root, resource/job/job7 names the job7.json just written below OUT.
    Paths::set_content_root(ROOT);
    Ref<JobData> job = ResourceLoader::load_as<JobData>("resource/job/job7");
    ASSERT_TRUE(job.is_valid());
    EXPECT_EQ(job->type, JobData::PROFESSIONAL);
    EXPECT_EQ(job->prerequisite,
              "course_progress['resource/course/course12'] >= 30 and job_progress['resource/job/job3'] >= 10");
    EXPECT_EQ(job->job_context.get("com_talent_offset"), Variant("8V2"));
}

TEST(GenJobs, MissingTableFailsAndWritesNothing) {
    const String out = ROOT + "/missing_out";
    FileAccess::remove(out + "/job_progress.json");
    EXPECT_NE(run_contenttool("gen-jobs /nonexistent/job_table.csv " + out), 0);
    EXPECT_FALSE(FileAccess::exists(out + "/job_progress.json"));
    EXPECT_NE(run_contenttool("gen-jobs only-one-argument"), 0);
}

}  // namespace
