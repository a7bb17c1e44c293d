// How every table generator reports: a table without its key columns fails before anything is
// written, and each cell or row it cannot take as written gives a line naming table, row, column.
#include <filesystem>
#include <gtest/gtest.h>

#include "engine/core/file_access.h"

#include "tests/tools/contenttool_run.h"

namespace {

const String ROOT = String(LIFESIM_BINARY_DIR) + "/test-generator-reporting";

void write(const String& file, const String& text) {
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    ASSERT_TRUE(FileAccess::write_text(file, text)) << file;
}

std::vector<String> files_in(const String& dir) {
    std::vector<String> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    return names;
}

}  // namespace

// An empty file or one of another shape must not replace the index files already in OUTDIR.
TEST(GeneratorReporting, TableWithoutItsColumnsFailsNamingTheColumnAndWritesNothing) {
    struct Case {
        const char* tool;
        const char* index;
        const char* missing;  // the first key column an unrelated table lacks
    };
    const Case cases[] = {
        {"gen-courses", "course_progress.json", "id"},
        {"gen-dialogs", "idle_self_talk_list.json", "id"},
        {"gen-investments", "available_investment.json", "id"},
        {"gen-time-events", "time_event_progress.json", "id"},
        {"gen-difficulty", "difficulty_data.json", "difficulty"},
        {"gen-events", "event_keep.json", "id"},
        {"gen-jobs", "job_progress.json", "id"},
        {"gen-achievements", "init_achievement.json", "id"},
    };
    for (const Case& c : cases) {
        for (const char* table : {"", "not,a\ntable,at all\n"}) {
            SCOPED_TRACE(String(c.tool) + " with \"" + table + "\"");
            const String dir = ROOT + "/" + c.tool;
            std::filesystem::remove_all(dir);
            write(dir + "/in/odd_table.csv", table);
            write(dir + "/out/" + c.index, "{\"kept\": 1}");
            String output;
            const int rc = run_contenttool(String(c.tool) + " " + dir + "/in/odd_table.csv " + dir + "/out", &output);
            ASSERT_NE(rc, -1) << "contenttool not built";
            EXPECT_NE(rc, 0);
            EXPECT_NE(output.find("odd_table.csv: the table has no \"" + String(c.missing) + "\" column"), String::npos)
                << output;
            EXPECT_EQ(files_in(dir + "/out"), std::vector<String>{c.index});
            String kept;
            EXPECT_TRUE(FileAccess::read_text(dir + "/out/" + c.index, kept));
            EXPECT_EQ(kept, "{\"kept\": 1}");
        }
    }
}

// Warnings leave the values and the exit status alone: the records come out as the notation reads.
TEST(GeneratorReporting, DroppedOrChangedCellsAndRowsAreWarnedWithTableRowAndColumn) {
    const String dir = ROOT + "/cells";
    std::filesystem::remove_all(dir);
    write(dir + "/events.csv",
          "id,event_name,reward,chance\n"
          "1,first,2  gold,0.5\n"
          "2,short,100 gold\n"
          "3,third,\"[WP1  :2], 5 wood\",high\n"
          "4,long,,,extra\n");
    write(dir + "/jobs.csv", "id,name\n1,JOB_A\xff\xfe\n2,JOB_B\n");
    write(dir + "/times.csv",
          "id,event_name,event_time,event_result\n"
          "1,tick,soon,\"1/2 [WP1:50, WP2  :50]\"\n");
    String events, times;
    EXPECT_EQ(run_contenttool("gen-events " + dir + "/events.csv " + dir + "/out", &events), 0) << events;
    EXPECT_EQ(run_contenttool("gen-time-events " + dir + "/times.csv " + dir + "/out", &times), 0) << times;
    const char* expected_events[] = {
        "[gen-events] events.csv row 2 column reward: entry \"2  gold\" read as gold 1",
        "[gen-events] events.csv row 3 column chance: 3 fields for the 4 columns of the header, row dropped",
        "[gen-events] events.csv row 4 column reward: entry \"WP1  :2\" dropped",
        "[gen-events] events.csv row 4 column chance: entry \"high\" dropped",
        "[gen-events] events.csv row 5 column #5: 5 fields for the 4 columns of the header, row dropped",
    };
    for (const char* line : expected_events) EXPECT_NE(events.find(line), String::npos) << line << "\n" << events;
    const char* expected_times[] = {
        "[gen-time-events] times.csv row 2 column event_time: \"soon\" is not a number, read as 0",
        "[gen-time-events] times.csv row 2 column event_result: entry \"WP2  :50\" dropped",
    };
    for (const char* line : expected_times) EXPECT_NE(times.find(line), String::npos) << line << "\n" << times;
    // A cell that is not UTF-8 is named and read as empty, never written as replacement characters.
    String jobs;
    EXPECT_EQ(run_contenttool("gen-jobs " + dir + "/jobs.csv " + dir + "/jobs", &jobs), 0) << jobs;
    EXPECT_NE(jobs.find("[gen-jobs] jobs.csv row 2 column name: the cell is not UTF-8 text, cell skipped"), String::npos)
        << jobs;
    // Without its name the row is not a job; nothing written holds a replacement character.
    EXPECT_FALSE(FileAccess::exists(dir + "/jobs/job1.json"));
    for (const char* file : {"job2.json", "job_progress.json"}) {
        String text;
        ASSERT_TRUE(FileAccess::read_text(dir + "/jobs/" + file, text)) << file;
        EXPECT_EQ(text.find("\\ufffd"), String::npos) << text;
        EXPECT_EQ(text.find("\xef\xbf\xbd"), String::npos) << text;
    }
    EXPECT_TRUE(FileAccess::exists(dir + "/out/event1.json"));
    EXPECT_TRUE(FileAccess::exists(dir + "/out/event3.json"));
    EXPECT_FALSE(FileAccess::exists(dir + "/out/event2.json"));
}
