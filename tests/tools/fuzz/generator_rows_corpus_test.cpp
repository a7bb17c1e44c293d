#include <gtest/gtest.h>

#include "tests/game/fuzz/corpus_replay.h"
#include "tests/game/fuzz/fuzz_entries.h"

// Replays the generator rows corpus, as the game tests replay the other fuzz corpora.
TEST(FuzzCorpus, EveryGeneratorRowsInputRunsClean) {
    EXPECT_GT(replay_corpus("generator_rows", &generator_rows_fuzz_one), 0);
}
