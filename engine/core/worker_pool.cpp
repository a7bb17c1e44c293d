/*
 * Starts queued jobs in order of arrival on two to eight threads, which are created when a job is
 * added and none exist. Adding a job marks its id as pending and wakes a worker, which runs the
 * job without the lock and then clears the id to release its waiters. One mutex guards the queue,
 * the pending ids, the thread list and the stop flag.
 */
#include "engine/core/worker_pool.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <thread>
#include <unordered_set>
#include <vector>

#include "engine/core/print.h"

namespace {

struct Task {
    int64_t id;
    std::function<void()> fn;
    String description;
};

class Pool {
public:
    ~Pool() { stop(); }

    int64_t add(std::function<void()> fn, const String& description) {
        std::unique_lock lock(mutex_);
        int64_t id = next_id_++;
        pending_.insert(id);
        queue_.push_back({id, std::move(fn), description});
        if (threads_.empty()) start_locked();
        lock.unlock();
        wake_.notify_one();
        return id;
    }

    void wait(int64_t id) {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] { return !pending_.count(id); });
    }

    bool completed(int64_t id) {
        std::lock_guard lock(mutex_);
        // The range check tells a finished id from one never issued: with next_id_ at 4, ids 1 to
        // 3 can be complete, 0 and 4 can't.
        return id > 0 && id < next_id_ && !pending_.count(id);
    }

    void stop() {
        std::vector<std::thread> threads;
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            // Taken out under the lock but joined without it, since a worker needs the mutex to
            // finish its job and leave run().
            threads.swap(threads_);
        }
        wake_.notify_all();
        for (auto& t : threads) t.join();
        std::lock_guard lock(mutex_);
        stopping_ = false;
    }

private:
    void start_locked() {
        // hardware_concurrency() may return 0 when the count is unknown; the clamp still gives two
        // threads.
        unsigned n = std::clamp(std::thread::hardware_concurrency(), 2u, 8u);
        for (unsigned i = 0; i < n; ++i) threads_.emplace_back([this] { run(); });
    }

    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping with nothing left to run
            Task task = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            try {
                if (task.fn) task.fn();
            } catch (const std::exception& e) {
                print_error("worker task '" + task.description + "' failed: " + e.what());
            } catch (...) {
                print_error("worker task '" + task.description + "' failed");
            }
            task.fn = nullptr;  // release captures outside the lock
            lock.lock();
            // Reached after a throw as well, so a failed job counts as completed and can't block
            // its waiters forever.
            pending_.erase(task.id);
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<Task> queue_;
    std::unordered_set<int64_t> pending_;
    std::vector<std::thread> threads_;
    int64_t next_id_ = 1;
    bool stopping_ = false;
};

Pool& pool() {
    static Pool p;
    return p;
}

}  // namespace

int64_t WorkerThreadPool::add_task(std::function<void()> fn, const String& description) {
    return pool().add(std::move(fn), description);
}

void WorkerThreadPool::wait_for_task(int64_t id) { pool().wait(id); }

bool WorkerThreadPool::is_task_completed(int64_t id) { return pool().completed(id); }

void WorkerThreadPool::shutdown() { pool().stop(); }
