// A small pool of worker threads for background jobs (save writes, background loads).
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>

#include "engine/core/variant.h"

using Mutex = std::mutex;
using MutexLock = std::lock_guard<std::mutex>;

class WorkerThreadPool {
public:
    // Queues fn; returns its id (> 0).
    static int64_t add_task(std::function<void()> fn, const String& description = "");
    // Blocks until the task has run; returns at once for unknown or finished ids.
    static void wait_for_task(int64_t id);
    static bool is_task_completed(int64_t id);
    // Runs what is queued, then stops the threads; later tasks start them again.
    static void shutdown();
};
