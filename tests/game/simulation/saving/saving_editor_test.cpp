/*
 * Runs the slot file editor on files prepared through a test world and reads the slot back to see
 * what changed. An edit replaces values in the records that match a filter, and it either rewrites
 * a whole readable file or leaves the file as it was.
 */
#include <cstdio>
#include <gtest/gtest.h>

#include "game/simulation/saving/save_file.h"
#include "game/simulation/saving/save_file_editor.h"

#include "saving_test_world.h"

// The second argument of edit_prop is the filter. Only the second record has kind "x", so the
// first keeps "clock", and "missing" is not added because the matching record has no such key.
TEST(SavingFileEditor, EditsOnlyMatchingRecordsAndKeysTheyHold) {
    SavingWorld w;
    w.write_slot(encode({Dictionary{{"self", "/root/World/Logic"}, {"last_update_time", 1000}, {"kind", "clock"}},
                         Dictionary{{"self", "/root/World/B"}, {"value", 1}, {"kind", "x"}}}));
    SaveFileEditor editor;
    SavingLogCapture log;
    ASSERT_TRUE(editor.edit_prop(Dictionary{{"value", 9}, {"kind", "y"}, {"missing", 1}}, Dictionary{{"kind", "x"}}));
    auto records = w.read_slot();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].get("kind"), Variant("clock"));
    EXPECT_EQ(records[1].get("value"), Variant(9));
    EXPECT_EQ(records[1].get("kind"), Variant("y"));
    EXPECT_FALSE(records[1].has("missing"));
    EXPECT_EQ(log.count("data before edit: "), 2);
    EXPECT_EQ(log.count("data after edit: "), 2);

    // minus_hour takes m_hour game hours (15 units each) off the clock, keeping its type.
    editor.m_hour = 2.0;
    // 1000 - 2.0 * 15 = 970, still an integer although m_hour is a real number.
    ASSERT_TRUE(editor.minus_hour());
    records = w.read_slot();
    EXPECT_EQ(records[0].get("last_update_time"), Variant(970));
    EXPECT_EQ(records[1].get("value"), Variant(9));
}

TEST(SavingFileEditor, LeavesADamagedFileAloneAndSavesAMissingOne) {
    SavingWorld w;
    Bytes damaged = encode({Dictionary{{"self", "/root/World/B"}, {"value", 1}}, Dictionary{{"value", 2}}});
    // Cuts into the second record. The first one is still whole, but writing back only what was
    // readable would lose the rest, so the edit must fail and keep every byte.
    damaged.resize(damaged.size() - 2);
    w.write_slot(damaged);
    SaveFileEditor editor;
    EXPECT_FALSE(editor.edit_prop(Dictionary{{"value", 5}}));
    EXPECT_EQ(w.slot_bytes(), damaged);

    // No file yet: the manager saves its slot first.
    w.add_counter("C")->value = 4;
    std::remove(w.slot_path().c_str());
    // Without a filter the record is edited by key alone: the slot is first saved with value 4,
    // then changed to 6.
    ASSERT_TRUE(editor.edit_prop(Dictionary{{"value", 6}}));
    auto records = w.read_slot();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].get("value"), Variant(6));
}
