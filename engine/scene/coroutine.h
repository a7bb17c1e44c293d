// Sequences written straight down as C++20 coroutines: "wait a frame, then ...", "after 3 s ...",
// "when the dialog closes ...". A task belongs to an object; once that object is freed the task's
// frame is destroyed at its suspension point and its code after the await never runs.
//
//   Task Pet::walk_home() { co_await seconds(2.0); go_home(); co_await signal(door, "opened"); }
//   start_task(this, walk_home());
//
// Write tasks as member functions of their owner or as free functions: the captures of a lambda
// coroutine live in the lambda object, not in the coroutine frame.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <optional>
#include <utility>

#include "engine/core/object.h"

using TaskId = uint64_t;

namespace task_detail {

struct PromiseBase {
    TaskId task_id = 0;  // the started task this frame runs for (shared by awaited sub-tasks)
    std::coroutine_handle<> continuation;

    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <typename P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            if (auto c = h.promise().continuation) return c;
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { std::terminate(); }
};

// Scheduler entry points used by the awaitables and the scene tree.
void wait_frames(TaskId task, std::coroutine_handle<> h, uint64_t frames);
void wait_seconds(TaskId task, std::coroutine_handle<> h, double sec, bool scaled, bool pausable);
// Connects a one-shot resume of h to obj's signal; the arguments land in *result.
void wait_signal(TaskId task, std::coroutine_handle<> h, Object* obj, const String& name, Array* result);

}  // namespace task_detail

template <typename T = void>
class TaskT;

namespace task_detail {

template <typename T>
struct Promise : PromiseBase {
    std::optional<T> value;
    TaskT<T> get_return_object();
    void return_value(T v) { value = std::move(v); }
};

template <>
struct Promise<void> : PromiseBase {
    TaskT<void> get_return_object();
    void return_void() {}
};

}  // namespace task_detail

// A lazily started coroutine. Start it with start_task, or co_await it from another task (it
// then runs for the same owner and the awaiting task continues when it ends).
template <typename T>
class [[nodiscard]] TaskT {
public:
    using promise_type = task_detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    TaskT() = default;
    explicit TaskT(Handle h) : h_(h) {}
    TaskT(TaskT&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    TaskT& operator=(TaskT&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    TaskT(const TaskT&) = delete;
    TaskT& operator=(const TaskT&) = delete;
    ~TaskT() { reset(); }

    bool valid() const { return bool(h_); }
    bool done() const { return !h_ || h_.done(); }
    Handle release() { return std::exchange(h_, {}); }

    struct Awaiter {
        Handle h;
        bool await_ready() const noexcept { return !h || h.done(); }
        template <typename P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
            h.promise().continuation = parent;
            h.promise().task_id = parent.promise().task_id;
            return h;
        }
        T await_resume() {
            if constexpr (!std::is_void_v<T>) {
                if (!h || !h.promise().value) return T{};
                return std::move(*h.promise().value);
            }
        }
    };
    Awaiter operator co_await() & noexcept { return Awaiter{h_}; }
    Awaiter operator co_await() && noexcept { return Awaiter{h_}; }

private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

using Task = TaskT<void>;

namespace task_detail {
template <typename T>
TaskT<T> Promise<T>::get_return_object() {
    return TaskT<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline TaskT<void> Promise<void>::get_return_object() {
    return TaskT<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}
}  // namespace task_detail

// Runs the task at once up to its first suspension; it then continues from SceneTree::step.
// With a null owner the task lives until it ends. Returns an id for cancel_task.
TaskId start_task(Object* owner, Task task);
// Destroys a suspended task (its code after the current await never runs). False if unknown.
bool cancel_task(TaskId id);
bool is_task_alive(TaskId id);
size_t active_task_count();

// Awaitables.
struct FramesAwaiter {
    uint64_t n;
    bool await_ready() const noexcept { return n == 0; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
        task_detail::wait_frames(h.promise().task_id, h, n);
    }
    void await_resume() const noexcept {}
};

struct SecondsAwaiter {
    double sec;
    bool scaled;
    bool pausable;
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
        task_detail::wait_seconds(h.promise().task_id, h, sec, scaled, pausable);
    }
    void await_resume() const noexcept {}
};

struct SignalAwaiter {
    Object* obj;
    String name;
    Array result;
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
        task_detail::wait_signal(h.promise().task_id, h, obj, name, &result);
    }
    Array await_resume() { return result; }
};

// Resumes at the next process frame.
inline FramesAwaiter next_frame() { return {1}; }
// Resumes after n process frames (0: at once).
inline FramesAwaiter frames(int n) { return {n > 0 ? uint64_t(n) : 0}; }
// Resumes after sec seconds of game time (time-scaled unless scaled is false; standing still
// while the tree is paused unless pausable is false). Always waits at least one frame.
inline SecondsAwaiter seconds(double sec, bool scaled = true, bool pausable = true) { return {sec, scaled, pausable}; }
// Resumes when obj emits the signal, with the signal's arguments. A null or freed object logs an
// error and resumes at once with no arguments.
inline SignalAwaiter signal(Object* obj, const String& name) { return {obj, name, Array()}; }

// Scheduler hooks driven by the scene tree.
namespace task_detail {
// Resumes the frame and time waits that are due; frame is the tree's process-frame counter.
void process_frame(uint64_t frame, double scaled_delta, double unscaled_delta, bool paused);
// Destroys the suspended tasks whose owner is gone.
void sweep();
// Destroys every suspended task without a live owner (also those without any owner).
void destroy_orphans();
}  // namespace task_detail
