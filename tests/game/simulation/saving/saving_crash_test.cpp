#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "engine/core/worker_pool.h"
#include "game/simulation/saving/save_file.h"

#include "saving_test_world.h"

namespace {

constexpr int COUNTERS = 40;
constexpr int ROUNDS = 36;

String label_of(int64_t generation) { return "gen-" + std::to_string(generation); }

// The child's whole life: a new generation of every counter each frame, saved through the
// manager, until the parent kills it.
[[noreturn]] void saving_crash_child(SavingWorld& w, const std::vector<SavingTestCounter*>& counters,
                                     int64_t first_generation) {
    for (int64_t gen = first_generation;; ++gen) {
        for (SavingTestCounter* c : counters) {
            c->value = gen;
            c->label = label_of(gen);
        }
        w.saving->save_game();
        w.step();
    }
}

// The generation of the slot's first record, or -1 while it cannot be read whole.
int64_t generation_in_slot(SavingWorld& w) {
    SaveFile::ReadResult read = SaveFile::read_records(w.slot_bytes(), false);
    if (!read.complete || read.records.empty()) return -1;
    return read.records[0].get("value").to_int();
}

}  // namespace

TEST(SavingManagerCrash, KilledWhileSavingTheSlotHoldsOneCompleteSave) {
    SavingWorld w;
    std::vector<SavingTestCounter*> counters;
    for (int i = 0; i < COUNTERS; ++i) {
        SavingTestCounter* c = w.add_counter("C" + std::to_string(i));
        c->padding = String(1500, char('a' + i % 26));
        c->label = label_of(0);
        counters.push_back(c);
    }
    // One write (with its flushes to disk) sets the scale of the random kill moments.
    const auto t0 = std::chrono::steady_clock::now();
    w.saving->save_game();
    w.saving->flush_pending_writes();
    const int64_t write_us = std::max<int64_t>(
        2000, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count());

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    int64_t previous = 0;
    int rounds_with_new_save = 0;
    for (int round = 0; round < ROUNDS; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The child must start its own writer thread: no pool threads may exist at the fork.
        WorkerThreadPool::shutdown();
        const int64_t first_generation = int64_t(round + 1) * 1000000;
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) saving_crash_child(w, counters, first_generation);
        // Every other round waits until the child has replaced the slot at least once, so a busy
        // machine that starts the child slowly still sees kills in the middle of later writes.
        if (round % 2 == 0) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (std::chrono::steady_clock::now() < deadline && generation_in_slot(w) < first_generation)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % (5 * write_us)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status));

        SaveFile::ReadResult read = SaveFile::read_records(w.slot_bytes(), false);
        ASSERT_TRUE(read.complete) << read.error;
        ASSERT_EQ(read.records.size(), size_t(COUNTERS));
        const int64_t gen = read.records[0].get("value").to_int();
        for (int i = 0; i < COUNTERS; ++i) {
            const Dictionary& r = read.records[i];
            ASSERT_EQ(r.get("value"), Variant(gen)) << "record " << i;
            ASSERT_EQ(r.get("label"), Variant(label_of(gen)));
            ASSERT_EQ(r.get("padding").as_string().size(), 1500u);
        }

        for (SavingTestCounter* c : counters) c->value = -1;
        ASSERT_TRUE(w.load());
        for (SavingTestCounter* c : counters) ASSERT_EQ(c->value, gen);
        if (std::getenv("SAVING_CRASH_VERBOSE")) std::printf("round %d: generation %lld\n", round, (long long)gen);
        if (gen != previous) ++rounds_with_new_save;
        previous = gen;
    }
    // The kills must have landed on a child that was writing, not only before its first save.
    EXPECT_GE(rounds_with_new_save, ROUNDS / 3);
}
