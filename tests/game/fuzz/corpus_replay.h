// Runs every input kept in a fuzz target's corpus (tests/fuzz/corpus/<corpus>) through its entry.
#pragma once

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

// The number of inputs run; a missing corpus folder fails the test.
inline int replay_corpus(const char* corpus, void (*entry)(const uint8_t*, size_t)) {
    const std::filesystem::path dir = std::filesystem::path(LIFESIM_FIXTURES_DIR) / ".." / "fuzz" / "corpus" / corpus;
    SCOPED_TRACE(corpus);
    EXPECT_TRUE(std::filesystem::is_directory(dir)) << dir;
    if (!std::filesystem::is_directory(dir)) return 0;
    int count = 0;
    for (const auto& file : std::filesystem::directory_iterator(dir)) {
        if (!file.is_regular_file()) continue;
        std::ifstream in(file.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(file.path().filename().string());
        entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        ++count;
    }
    return count;
}
