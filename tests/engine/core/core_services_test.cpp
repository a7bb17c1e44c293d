/*
 * Tests the random numbers, the clock and the worker pool. All three are used through static
 * calls, so their state outlives a single test: the random test seeds first, the clock test clears
 * its override, and the pool test waits for its tasks before the locals they refer to are gone.
 */
#include <atomic>
#include <gtest/gtest.h>
#include <regex>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/worker_pool.h"

TEST(Random, SeedRepeatsAndRangesAreClosed) {
    Random::seed(42);
    std::vector<int64_t> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::randi_range(1, 6));
    Random::seed(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::randi_range(1, 6), first[size_t(i)]);

    bool low = false, high = false;
    for (int i = 0; i < 2000; ++i) {
        int64_t r = Random::randi_range(3, 1);  // reversed bounds
        EXPECT_GE(r, 1);
        EXPECT_LE(r, 3);
        // Both ends must turn up within 2000 draws from three values. The seed is fixed, so the
        // outcome is the same on each run.
        low |= r == 1;
        high |= r == 3;
        double f = Random::randf_range(-1.0, 1.0);
        EXPECT_GE(f, -1.0);
        EXPECT_LE(f, 1.0);
        double u = Random::randf();
        EXPECT_GE(u, 0.0);
        // randf leaves out 1.0 itself, while the range form above may return its upper bound.
        EXPECT_LT(u, 1.0);
    }
    EXPECT_TRUE(low && high);
    EXPECT_EQ(Random::randf_range(2.5, 2.5), 2.5);

    std::vector<int> v{1, 2, 3, 4, 5, 6, 7, 8};
    Random::shuffle(v);
    // Sorting undoes the shuffle, so equality proves that no element was lost or doubled.
    std::sort(v.begin(), v.end());
    EXPECT_EQ(v, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(Clock, OverrideFixesTimeAndDate) {
    Clock::set_override(86400.0 * 365 + 0.75, 1234);
    EXPECT_EQ(Clock::unix_time(), 86400 * 365);
    EXPECT_DOUBLE_EQ(Clock::unix_time_f(), 86400.0 * 365 + 0.75);
    EXPECT_EQ(Clock::ticks_msec(), 1234u);
    // The fraction 0.75 becomes 750 ms here, while unix_time drops it.
    EXPECT_EQ(Clock::unix_time_msec(), int64_t(86400) * 365 * 1000 + 750);
    EXPECT_EQ(Clock::local_datetime_string().substr(0, 10), Clock::local_date_string());
    Clock::DateTime d = Clock::local_datetime();
    // 365 days after the epoch is midnight UTC on 1 January 1971; zones west of it still read 31
    // December 1970.
    EXPECT_TRUE(d.year == 1970 || d.year == 1971);  // depends on the local zone
    EXPECT_TRUE(std::regex_match(Clock::local_datetime_string(), std::regex(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2})")));
    Clock::clear_override();
    EXPECT_GT(Clock::unix_time(), 1600000000);
    uint64_t a = Clock::ticks_msec();
    EXPECT_GE(Clock::ticks_msec(), a);
}

TEST(WorkerThreadPool, RunsTasksAndWaits) {
    std::atomic<int> sum{0};
    std::vector<int64_t> ids;
    // i is captured by value because the loop moves on before the task may run.
    for (int i = 1; i <= 50; ++i) ids.push_back(WorkerThreadPool::add_task([&sum, i] { sum += i; }, "add"));
    for (int64_t id : ids) WorkerThreadPool::wait_for_task(id);
    EXPECT_EQ(sum.load(), 50 * 51 / 2);
    for (int64_t id : ids) EXPECT_TRUE(WorkerThreadPool::is_task_completed(id));
    // An id not handed out yet counts as not completed.
    EXPECT_FALSE(WorkerThreadPool::is_task_completed(ids.back() + 1000));

    Mutex m;
    std::atomic<bool> release{false};
    // The task spins until released, so the "not completed" check below cannot race with it.
    int64_t slow = WorkerThreadPool::add_task([&] {
        while (!release) std::this_thread::yield();
        MutexLock lock(m);
    });
    EXPECT_FALSE(WorkerThreadPool::is_task_completed(slow));
    release = true;
    WorkerThreadPool::wait_for_task(slow);
    EXPECT_TRUE(WorkerThreadPool::is_task_completed(slow));
}
