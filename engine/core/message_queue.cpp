#include "engine/core/message_queue.h"

#include <deque>
#include <mutex>

namespace {
struct QueuedCall {
    Callable callable;
    Array args;
};
struct CallQueue {
    std::mutex mutex;
    std::deque<QueuedCall> calls;
};
CallQueue& queue() {
    static CallQueue q;
    return q;
}
}  // namespace

void MessageQueue::push(const Callable& callable, const Array& args) {
    CallQueue& q = queue();
    std::lock_guard lock(q.mutex);
    q.calls.push_back({callable, args});
}

void MessageQueue::flush() {
    // Calls queued during the flush run in the same flush, after the earlier ones; a bound keeps
    // a call that always queues itself from spinning forever. Calls run outside the lock.
    CallQueue& q = queue();
    size_t budget = 1000000;
    while (budget-- > 0) {
        QueuedCall call;
        {
            std::lock_guard lock(q.mutex);
            if (q.calls.empty()) return;
            call = std::move(q.calls.front());
            q.calls.pop_front();
        }
        call.callable.call(call.args);
    }
}

size_t MessageQueue::pending() {
    CallQueue& q = queue();
    std::lock_guard lock(q.mutex);
    return q.calls.size();
}
