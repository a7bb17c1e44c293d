#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

#include "engine/core/print.h"

#include "tests/game/fuzz/fuzz_entries.h"

// Replays the generator rows corpus, as the game tests replay the other fuzz corpora.
TEST(FuzzCorpus, EveryGeneratorRowsInputRunsClean) {
    const std::filesystem::path dir =
        std::filesystem::path(LIFESIM_FIXTURES_DIR) / ".." / "fuzz" / "corpus" / "generator_rows";
    ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
    int count = 0;
    for (const auto& file : std::filesystem::directory_iterator(dir)) {
        if (!file.is_regular_file()) continue;
        std::ifstream in(file.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(file.path().filename().string());
        generator_rows_fuzz_one(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        ++count;
    }
    EXPECT_GT(count, 0);
}
