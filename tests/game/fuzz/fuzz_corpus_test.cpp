#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

#include "engine/core/paths.h"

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
        {"save_records", &save_records_fuzz_one},
        {"glyph_table", &glyph_table_fuzz_one},
        {"dialogue_timeline", &dialogue_timeline_fuzz_one},
        {"content_file", &content_file_fuzz_one},
        {"expression", &expression_fuzz_one},
    };
    const String content_root = Paths::content_root();
    for (const auto& target : targets) {
        const std::filesystem::path dir =
            std::filesystem::path(LIFESIM_FIXTURES_DIR) / ".." / "fuzz" / "corpus" / target.corpus;
        SCOPED_TRACE(target.corpus);
        ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
        int count = 0;
        for (const auto& file : std::filesystem::directory_iterator(dir)) {
            if (!file.is_regular_file()) continue;
            std::ifstream in(file.path(), std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            SCOPED_TRACE(file.path().filename().string());
            target.entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            ++count;
        }
        EXPECT_GT(count, 0);
    }
    save_records_fuzz_close();
    Paths::set_content_root(content_root);
}
