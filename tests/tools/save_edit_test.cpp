/*
 * Runs contenttool's save-edit subcommand on a save slot and checks what it leaves there. Each
 * test writes the same one-record fixture, runs the tool on that user folder and reads the file
 * back. Refused edits are compared byte by byte, accepted ones by field value and type. Both tests
 * write the same slot path, so they must not run at the same time.
 */
#include <cstdlib>
#include <gtest/gtest.h>

#include "engine/core/file_access.h"
#include "game/simulation/saving/save_file.h"

#include "tests/tools/contenttool_run.h"

namespace {

const String USER_DIR = String(LIFESIM_BINARY_DIR) + "/test-save-edit";
const String SLOT = USER_DIR + "/gamedata_1";

int run_save_edit(const String& args) { return run_contenttool("save-edit --user-dir " + USER_DIR + " " + args); }

// One field for each kind of value the edits name, plus a node path they leave alone. The closing
// false has to match the one read_record passes to read_records.
Bytes slot_fixture() {
    Bytes blob;
    SaveFile::append_record(blob,
                            Dictionary{{"self", NodePath("/root/World/Logic")},
                                       {"last_update_time", 1000},
                                       {"ratio", 0.5},
                                       {"label", "five"},
                                       {"enabled", true},
                                       {"spot", Vector2(1, 2)},
                                       {"tags", Array{"a"}}},
                            false);
    return blob;
}

// ASSERT macros need a void function, so failures are recorded with EXPECT, and an empty
// Dictionary stands in for a missing first record.
Dictionary read_record() {
    Bytes data;
    EXPECT_TRUE(FileAccess::read_bytes(SLOT, data));
    SaveFile::ReadResult read = SaveFile::read_records(data, false);
    EXPECT_TRUE(read.complete);
    return read.records.empty() ? Dictionary() : read.records[0];
}

}  // namespace

TEST(SaveEdit, BadArgumentsAndValuesFailAndLeaveTheFileAlone) {
    FileAccess::make_dirs(USER_DIR);
    // 12.5 is refused because last_update_time is an integer field, and 1e400 because it is beyond
    // the range of a double.
    const char* failing[] = {
        "minus_hour --m-hour abc",
        "minus_hour --m-hour inf",
        "minus_hour --m-hour nan",
        "minus_hour --m-hour ''",
        "minus_hour --m-hour 2x",
        "minus_hour --m-hour",
        "set last_update_time=abc",
        "set last_update_time=12.5",
        "set last_update_time=1e400",
        "set ratio=nan",
        "set ratio=fast",
        "set enabled=no",
        "set enabled=1",
        "set tags=notjson",
        "set tags={}",
        "set spot=3",
        "set",
        "set label",
    };
    for (const char* args : failing) {
        SCOPED_TRACE(args);
        ASSERT_TRUE(FileAccess::write_bytes(SLOT, slot_fixture()));
        int rc = run_save_edit(args);
        // This has to come first: -1 is also non-zero and leaves the file as it was, so each case
        // would pass without the tool.
        ASSERT_NE(rc, -1) << "contenttool not built";
        EXPECT_NE(rc, 0);
        Bytes after;
        ASSERT_TRUE(FileAccess::read_bytes(SLOT, after));
        EXPECT_EQ(after, slot_fixture());
    }
}

TEST(SaveEdit, SetKeepsEachFieldsType) {
    FileAccess::make_dirs(USER_DIR);
    ASSERT_TRUE(FileAccess::write_bytes(SLOT, slot_fixture()));
    int rc = run_save_edit(
        "set last_update_time=7 ratio=2 label=123 enabled=false 'spot=Vector2(3, 4)' 'tags=[1]' "
        "--where label=five");
    ASSERT_NE(rc, -1) << "contenttool not built";
    ASSERT_EQ(rc, 0);
    Dictionary r = read_record();
    EXPECT_EQ(r.get("last_update_time").get_type(), Variant::INT);
    EXPECT_EQ(r.get("last_update_time"), Variant(7));
    EXPECT_EQ(r.get("ratio").get_type(), Variant::FLOAT);
    EXPECT_EQ(r.get("ratio"), Variant(2.0));
    EXPECT_EQ(r.get("label"), Variant("123"));
    EXPECT_EQ(r.get("enabled"), Variant(false));
    EXPECT_EQ(r.get("spot"), Variant(Vector2(3, 4)));
    EXPECT_EQ(r.get("tags"), Variant(Array{1}));
    EXPECT_EQ(r.get("self"), Variant(NodePath("/root/World/Logic")));

    // A fraction of an hour is a whole number of units off a whole clock.
    ASSERT_EQ(run_save_edit("minus_hour --m-hour 0.2"), 0);
    // Carries on from the 7 set above: 0.2 of an hour takes off 3 and leaves the integer 4.
    EXPECT_EQ(read_record().get("last_update_time"), Variant(4));
}
