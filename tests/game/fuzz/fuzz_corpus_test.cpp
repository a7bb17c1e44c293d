#include <gtest/gtest.h>

#include "engine/core/paths.h"

#include "corpus_replay.h"
#include "fuzz_entries.h"
#include "tests/game/simulation/utils/expression_fuzz_entry.h"

// Replays every fuzz target's corpus, so that each build runs the inputs the fuzzers kept.
TEST(FuzzCorpus, EveryInputOfEveryTargetRunsClean) {
    const struct {
        const char* corpus;
        void (*entry)(const uint8_t*, size_t);
    } targets[] = {
        {"save_slot", &save_slot_fuzz_one},
        {"value_codec", &value_codec_fuzz_one},
        {"json", &json_fuzz_one},
        {"settings", &settings_fuzz_one},
        {"csv", &csv_fuzz_one},
        {"cell_notation", &cell_notation_fuzz_one},
        {"records", &records_fuzz_one},
        // Worlds of their own per input: before the main world below is opened.
        {"board_replies", &board_replies_fuzz_one},
        {"settings_values", &settings_values_fuzz_one},
        {"save_records", &save_records_fuzz_one},
        {"spawn_records", &spawn_records_fuzz_one},
        {"glyph_table", &glyph_table_fuzz_one},
        {"dialogue_timeline", &dialogue_timeline_fuzz_one},
        {"content_file", &content_file_fuzz_one},
        {"expression", &expression_fuzz_one},
    };
    const String content_root = Paths::content_root();
    for (const auto& target : targets) EXPECT_GT(replay_corpus(target.corpus, target.entry), 0) << target.corpus;
    save_records_fuzz_close();
    Paths::set_content_root(content_root);
}
