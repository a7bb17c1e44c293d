/*
 * Tests the gen-time-events and gen-achievements subcommands on tables written by the tests
 * themselves. Both commands turn named rows into one record per row plus an index file that refers
 * to the records by resource path, and the tests read both kinds of file back as parsed JSON. Each
 * test starts from an emptied folder of its own under the build folder.
 */
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "engine/core/file_access.h"
#include "engine/core/json.h"

#include "tests/tools/contenttool_run.h"

namespace {

const String OUT = String(LIFESIM_BINARY_DIR) + "/test-gen-gifts";

// An unreadable file is recorded as a failure but does not end the test, as the fatal ASSERT
// macros cannot be used in a function that returns a value.
Variant read(const String& file) {
    String text;
    EXPECT_TRUE(FileAccess::read_text(file, text)) << file;
    return JSON::parse(text);
}

void fresh(const String& dir) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
}

}  // namespace

TEST(GenTimeEvents, NamedRowsBecomeRecordsQueuedInTableOrder) {
    const String dir = OUT + "/time";
    fresh(dir);
    const String table = dir + "/table.csv";
    ASSERT_TRUE(FileAccess::write_text(table,
                                       "id,event_name,event_time,event_message,event_result\n"
                                       "7,late,30,MSG_7,\"2/5 [3 WP7:50, WP8:30, nothing:20]\"\n"
                                       "2,early,abc,MSG_2,\"1/1 [WP1:1]\"\n"  // not a number: hour 0
                                       "3,,5,MSG_3,\"1/1 [WP1:1]\"\n"));      // no name: not generated
    ASSERT_EQ(run_contenttool("gen-time-events " + table + " " + dir + "/out"), 0);
    // The queue follows the rows, not the ids or hours: id 7 at hour 30 stands before id 2 at hour
    // 0. The unnamed row 3 is not queued.
    EXPECT_EQ(read(dir + "/out/time_event_progress.json"),
              Variant(Dictionary{
                  {"time_event_queue", Array{"resource/time_event/time_event7", "resource/time_event/time_event2"}}}));
    const Dictionary late = read(dir + "/out/time_event7.json").as_dict();
    EXPECT_EQ(late.get("record_type"), Variant("TimeEventData"));
    EXPECT_EQ(late.get("event_time").to_float(), 30.0);
    // The cell "2/5 [3 WP7:50, WP8:30, nothing:20]" becomes group1: 2 is the pick amount, 5 the
    // total amount, and the 3 before WP7 is that entry's amount.
    const Dictionary group = late.get("event_result").as_dict().get("group1").as_dict();
    EXPECT_EQ(group.get("pick_amount").to_int(), 2);
    EXPECT_EQ(group.get("total_amount").to_int(), 5);
    EXPECT_EQ(group.get("WP7").as_dict().get("amount").to_int(), 3);
    EXPECT_EQ(read(dir + "/out/time_event2.json").as_dict().get("event_time").to_float(), 0.0);
    EXPECT_FALSE(FileAccess::exists(dir + "/out/time_event3.json"));

    // --ignore-progress leaves the index as it is.
    ASSERT_TRUE(FileAccess::write_text(dir + "/out/time_event_progress.json", "{}"));
    // The index was just replaced by an empty object, so a run that rewrote it would show up in
    // the comparison below.
    ASSERT_EQ(run_contenttool("gen-time-events " + table + " " + dir + "/out --ignore-progress"), 0);
    EXPECT_EQ(read(dir + "/out/time_event_progress.json"), Variant(Dictionary()));
}

TEST(GenAchievements, RowsBecomeRecordsAndALockedIndex) {
    const String dir = OUT + "/achi";
    fresh(dir);
    const String table = dir + "/table.csv";
    ASSERT_TRUE(FileAccess::write_text(table,
                                       "id,name,api_name,description,icon\n"
                                       "1,ACHI_KING,THE_NEW_KING,DESC_1,king\n"
                                       "2,ACHI_RICH,LOADED,DESC_2,\n"
                                       "3,,SKIPPED,DESC_3,x\n"
                                       "4,ACHI_KING2,THE_NEW_KING,DESC_4,crown\n"));  // the later row keeps the name
    ASSERT_EQ(run_contenttool("gen-achievements " + table + " " + dir + "/out"), 0);
    const Dictionary index = read(dir + "/out/init_achievement.json").as_dict();
    // Four rows give two keys: the unnamed row adds none, and rows 1 and 4 share one api_name.
    EXPECT_EQ(index.size(), 2u);
    EXPECT_EQ(Variant(index.get("THE_NEW_KING")),
              Variant(Dictionary{{"achieve_time", -1}, {"res", "resource/achievement/achievement4"}}));
    EXPECT_EQ(index.get("LOADED").as_dict().get("res"), Variant("resource/achievement/achievement2"));
    // Losing its place in the index does not remove a record: achievement1.json is still written
    // although THE_NEW_KING now refers to achievement4.
    const Dictionary king = read(dir + "/out/achievement1.json").as_dict();
    EXPECT_EQ(king.get("a_name"), Variant("ACHI_KING"));
    EXPECT_EQ(king.get("icon"), Variant("resource/achievement/icon/king"));
    // An empty icon cell stays empty and does not become the bare icon folder path.
    EXPECT_EQ(read(dir + "/out/achievement2.json").as_dict().get("icon", ""), Variant(""));
    EXPECT_FALSE(FileAccess::exists(dir + "/out/achievement3.json"));
}

// A table that cannot be used fails with a non-zero exit and writes nothing.
TEST(GenGifts, UnusableTablesWriteNothing) {
    const String dir = OUT + "/bad";
    fresh(dir);
    ASSERT_TRUE(FileAccess::write_text(dir + "/no_api.csv", "id,name\n1,ACHI\n"));
    // args holds the subcommand and table, out the output folder below dir. An empty out means the
    // argument is left off, which tests the call with too few arguments.
    const struct {
        const char* args;
        const char* out;
    } cases[] = {
        {"gen-time-events /nonexistent/table.csv", "/t1"},
        {"gen-achievements /nonexistent/table.csv", "/t2"},
        {"gen-achievements no_api.csv", "/t3"},
        {"gen-time-events", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        String args = c.args;
        // The full path of this table depends on dir and cannot stand in the constant list, so the
        // short name is swapped for it here.
        if (args.find("no_api") != String::npos) args = "gen-achievements " + dir + "/no_api.csv";
        const int rc = run_contenttool(args + (c.out[0] ? " " + dir + c.out : String()));
        // Checked first because -1 would also satisfy the test for a non-zero status.
        ASSERT_NE(rc, -1);
        EXPECT_NE(rc, 0);
        if (c.out[0]) EXPECT_FALSE(std::filesystem::exists((dir + c.out).c_str()));
    }
}
