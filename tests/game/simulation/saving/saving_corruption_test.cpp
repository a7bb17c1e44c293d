/*
 * Loads slot files that are cut, altered or filled with odd records, and checks which nodes
 * changed and what was logged. Each table entry builds its bytes, and one loop runs them all
 * through a fresh world with a recorder, a counter and a holder. The recorder's record comes first
 * and the counter's usually last, so together they show whether the load kept what came before the
 * bad part and whether it went on after it.
 */
#include <functional>
#include <gtest/gtest.h>

#include "engine/core/file_access.h"
#include "engine/core/marshalls.h"
#include "game/simulation/saving/save_file.h"

#include "saving_test_world.h"

namespace {

// One bad file and the state expected after loading it. An empty log_needle skips the log check,
// and an empty label with counter_value 5 stands for "five", the label that COUNTER carries.
struct Case {
    const char* name;
    std::function<Bytes()> file;
    bool recorder_loaded;
    int64_t counter_value;  // 0: untouched
    const char* log_needle;
    String label = "";
    int pets = 0;  // SavingTestPet nodes anywhere after the load
};

// Damages only the second frame. The encoding of RECORDER alone is as long as the first frame of
// the pair, so head.size() is where COUNTER's frame starts: four length bytes, lowest first, then
// the payload from offset 4. Length bytes f0 ff ff ff therefore read as 4294967280.
Bytes damaged(std::function<void(Bytes&, size_t counter_frame)> damage) {
    Bytes head = encode({RECORDER});
    Bytes data = encode({RECORDER, COUNTER});
    damage(data, head.size());
    return data;
}

}  // namespace

TEST(SavingManagerCorruption, DamagedFilesEndTheLoadCleanlyAndApplyNoGarbage) {
    const Case cases[] = {
        {"truncated", [] { return damaged([](Bytes& d, size_t) { d.resize(d.size() - 3); }); }, true, 0, "已损坏"},
        {"truncated header", [] { return damaged([](Bytes& d, size_t at) { d.resize(at + 2); }); }, true, 0,
         "truncated frame header"},
        {"bit-flipped tag", [] { return damaged([](Bytes& d, size_t at) { d[at + 4] ^= 0x80; }); }, true, 0,
         "does not decode"},
        {"bit-flipped count", [] { return damaged([](Bytes& d, size_t at) { d[at + 8] ^= 0x40; }); }, true, 0,
         "does not decode"},
        {"oversized length",
         [] { return damaged([](Bytes& d, size_t at) { d[at] = 0xf0, d[at + 1] = d[at + 2] = d[at + 3] = 0xff; }); },
         true, 0, "declares 4294967280 bytes"},
        {"length short by one", [] { return damaged([](Bytes& d, size_t at) { d[at] -= 1; }); }, true, 0,
         "does not decode"},
        {"zero-length file", [] { return Bytes(); }, false, 0, ""},
        {"not a record, and an empty record",
         [] {
             // An empty record, then a hand-made frame whose payload decodes to an array. Both are
             // skipped and the length still leads to the next frame, so COUNTER is applied and
             // value becomes 5.
             Bytes d = encode({RECORDER, Dictionary()});
             Bytes list = encode_variant(Variant(Array{1, 2}));
             for (int i = 0; i < 4; ++i) d.push_back(uint8_t(list.size() >> (8 * i)));
             d.insert(d.end(), list.begin(), list.end());
             Bytes tail = encode({COUNTER});
             d.insert(d.end(), tail.begin(), tail.end());
             return d;
         },
         true, 5, "holds a value of type Array, not a record"},
        {"wrong types",
         [] {
             // A mismatched type is refused instead of converted: value stays 0 and label stays
             // empty.
             return encode({RECORDER, Dictionary{{"self", "/root/World/C"},
                                                 {"value", "abc"},
                                                 {"label", 12},
                                                 {"ratio", 2},
                                                 {"padding", Array{1}}}});
         },
         true, 0, "/root/World/C 的 value 应为 int，存档中为 String", "", 0},
        {"whole real for an int",
         [] {
             // 6.0 has no fraction, so it is accepted for the integer property and gives 6.
             return encode({RECORDER, Dictionary{{"self", "/root/World/C"}, {"value", 6.0}, {"label", "six"}}});
         },
         true, 6, "", "six"},
        {"not a stored property",
         [] {
             // Only the refused key is dropped; value from the same record still becomes 3.
             return encode({RECORDER, Dictionary{{"self", "/root/World/C"}, {"secret", 99}, {"value", 3}}});
         },
         true, 3, "SavingTestCounter.secret is not a stored property"},
        {"unknown scene",
         [] {
             return encode({RECORDER, Dictionary{{"parent", "/root/World"}, {"filename", "res://nope.tscn"}}, COUNTER});
         },
         true, 5, "names no spawnable scene"},
        {"scene not spawnable",
         [] {
             return encode(
                 {RECORDER, Dictionary{{"parent", "/root/World"}, {"filename", SavingTestPet::FIXED_SCENE}}, COUNTER});
         },
         true, 5, "names no spawnable scene"},
        {"spawn outside the world",
         [] {
             // Two parents outside the world node, one of them the tree root itself. Neither may
             // receive a pet.
             return encode({RECORDER, Dictionary{{"parent", "/root/SavingManager"}, {"filename", SavingTestPet::SCENE}},
                            Dictionary{{"parent", "/root"}, {"filename", SavingTestPet::SCENE}}, COUNTER});
         },
         true, 5, "is not a node of the current world"},
        {"spawn inside the world",
         [] {
             // The counterpart of the refused spawns: the same scene under a valid parent gives
             // exactly one pet.
             return encode(
                 {RECORDER, Dictionary{{"parent", "/root/World"}, {"filename", SavingTestPet::SCENE}}, COUNTER});
         },
         true, 5, "", "five", 1},
        {"self path to nothing",
         [] {
             return encode({RECORDER, Dictionary{{"self", "/root/World/Gone"}, {"value", 1}}, COUNTER});
         },
         true, 5, "no node at /root/World/Gone"},
        {"proxy through a text",
         [] {
             // proxy_prop is followed name by name from the holder. title is a text with nothing
             // below it, so the walk ends there and level 4 is written nowhere.
             return encode({RECORDER,
                            Dictionary{{"proxy", "/root/World/H"}, {"proxy_prop", "title.level"}, {"level", 4}},
                            COUNTER});
         },
         true, 5, "stops at 'title'"},
        {"proxy through an unknown name",
         [] {
             // Here the first step, stats, is found and the second is not; stats->level must still
             // be 1.
             return encode({RECORDER,
                            Dictionary{{"proxy", "/root/World/H"}, {"proxy_prop", "stats.owner"}, {"level", 4}},
                            COUNTER});
         },
         true, 5, "stops at 'owner'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SavingWorld w;
        SavingTestRecorder* r = w.add_recorder("R");
        // Makes the recorder ask for a save while its own record is being loaded, which is the
        // request expected to be deferred below.
        r->save_on_load = true;
        SavingTestCounter* counter = w.add_counter("C");
        SavingTestHolder* holder = w.add_holder("H");
        w.step();
        w.write_slot(c.file());
        SavingLogCapture log;
        ASSERT_TRUE(w.load());
        w.step();
        EXPECT_EQ(r->note == "loaded", c.recorder_loaded);
        EXPECT_EQ(counter->value, c.counter_value);
        EXPECT_EQ(counter->label, c.label.empty() && c.counter_value == 5 ? "five" : c.label);
        EXPECT_EQ(counter->secret, 0);
        EXPECT_EQ(holder->stats->level, 1);
        // Searched from the root, not from the world, so that a pet spawned in a wrong place is
        // counted too.
        EXPECT_EQ(int(w.tree->get_root()->find_children_of_class("SavingTestPet").size()), c.pets);
        if (*c.log_needle) {
            EXPECT_GE(log.count(c.log_needle), 1) << c.log_needle;
        }
        // A save asked for during the load runs once it ends.
        EXPECT_EQ(log.count("执行加载期间被推迟的保存"), c.recorder_loaded ? 1 : 0);
        // The deferred save has to reach the disk before the slot is read. Without a loaded
        // recorder nobody asked for a save, so the slot is not checked.
        w.saving->flush_pending_writes();
        if (c.recorder_loaded) {
            EXPECT_FALSE(w.read_slot().empty());
        }
    }
}

// In the line format a bad line costs only itself: the recorder and the counter still get their
// fixture values, while two lines fail to parse and one parses to something that is not a record.
TEST(SavingManagerCorruption, BrokenJsonLinesAreSkippedAndTheRestApplied) {
    SavingWorld w;
    w.saving->save_json = true;
    SavingTestRecorder* r = w.add_recorder("R");
    SavingTestCounter* counter = w.add_counter("C");
    Bytes fixture;
    ASSERT_TRUE(FileAccess::read_bytes(String(LIFESIM_FIXTURES_DIR) + "/saving/broken_lines.jsonl", fixture));
    w.write_slot(fixture);
    SavingLogCapture log;
    ASSERT_TRUE(w.load());
    EXPECT_EQ(r->note, "from fixture");
    EXPECT_EQ(counter->value, 8);
    EXPECT_EQ(counter->label, "fixture");
    EXPECT_EQ(log.count("JSON Parse Error: "), 2);  // the cut line and the empty line
    EXPECT_EQ(log.count(" at line 2"), 1);
    EXPECT_EQ(log.count("not a record"), 1);
}
