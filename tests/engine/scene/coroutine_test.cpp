#include "engine/scene/coroutine.h"

#include <gtest/gtest.h>
#include <memory>
#include <tuple>

#include "engine/scene/scene_tree.h"

namespace {

// Counts how many of its instances are alive, to see coroutine frames being destroyed.
struct Guard {
    explicit Guard(int* alive) : alive_(alive) { ++*alive_; }
    ~Guard() { --*alive_; }
    int* alive_;
};

class Emitter : public Object {
    OBJ_CLASS(Emitter, Object)
public:
    static void bind_members(ClassBinder& b) { b.signal("done"); }
};
REGISTER_CLASS(Emitter);

constexpr double DT = 0.1;

}  // namespace

TEST(Coroutine, DroppedWithItsOwnerAndNeverResumed) {
    SceneTree tree;
    auto* owner = new Node();
    tree.get_root()->add_child(owner);
    Emitter emitter;
    int alive = 0;
    std::vector<String> log;
    auto body = [&](int* alive_count) -> Task {
        Guard g(alive_count);
        log.push_back("start");
        co_await next_frame();
        log.push_back("after frame");
        co_await signal(&emitter, "done");
        log.push_back("after signal");  // never reached: the owner is gone by then
    };
    TaskId id = start_task(owner, body(&alive));
    EXPECT_EQ(log, (std::vector<String>{"start"}));
    tree.step(DT);
    EXPECT_EQ(log, (std::vector<String>{"start", "after frame"}));
    EXPECT_EQ(alive, 1);
    owner->queue_free();
    tree.step(DT);
    EXPECT_EQ(alive, 0);  // the frame was destroyed at its suspension point
    EXPECT_FALSE(is_task_alive(id));
    emitter.emit_signal("done");
    EXPECT_EQ(log.size(), 2u);

    // A task awaiting a sub-task: both frames go with the owner.
    auto* owner2 = new Node();
    tree.get_root()->add_child(owner2);
    auto inner = [&](int* a) -> Task {
        Guard g(a);
        co_await seconds(100.0);
        log.push_back("inner done");
    };
    auto outer = [&](int* a) -> Task {
        Guard g(a);
        co_await inner(a);
        log.push_back("outer done");
    };
    start_task(owner2, outer(&alive));
    EXPECT_EQ(alive, 2);
    owner2->free();
    tree.step(DT);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(log.size(), 2u);
}

TEST(Coroutine, FramesSecondsAndSignals) {
    SceneTree tree;
    Emitter emitter;
    std::vector<String> log;
    auto counted = [&]() -> Task {
        co_await frames(3);
        log.push_back("3 frames @" + std::to_string(tree.get_process_frames()));
        Array args = co_await signal(&emitter, "done");
        log.push_back("signal " + args.get(0).to_string() + args.get(1).to_string());
    };
    start_task(nullptr, counted());
    tree.step_frames(3, DT);
    EXPECT_EQ(log, (std::vector<String>{"3 frames @3"}));
    emitter.emit("done", 7, "x");
    emitter.emit("done", 8, "y");  // one-shot: the second emission is not seen
    EXPECT_EQ(log.back(), "signal 7x");
    EXPECT_EQ(log.size(), 2u);

    // A task awaiting a task with a value.
    auto value = [&]() -> TaskT<int> {
        co_await next_frame();
        co_return 42;
    };
    int got = 0;
    auto user = [&]() -> Task { got = co_await value(); };
    start_task(nullptr, user());
    EXPECT_EQ(got, 0);
    tree.step(DT);
    EXPECT_EQ(got, 42);
}

TEST(Coroutine, SecondsUnderTimeScaleAndPause) {
    // scaled, pausable, time scale, paused -> frames of 0.1 s until the 1 s wait ends
    const std::vector<std::tuple<bool, bool, double, bool, int>> cases = {
        {true, true, 1.0, false, 10},  {true, true, 2.0, false, 5},
        {false, true, 2.0, false, 10}, {true, true, 1.0, true, -1},  // paused: never
        {true, false, 1.0, true, 10},                                // not pausable
    };
    for (const auto& [scaled, pausable, scale, paused, expected] : cases) {
        SceneTree tree;
        tree.set_time_scale(scale);
        tree.set_paused(paused);
        int resumed_at = -1;
        auto t = [&, s = scaled, p = pausable]() -> Task {
            co_await seconds(1.0, s, p);
            resumed_at = int(tree.get_process_frames());
        };
        start_task(tree.get_root(), t());
        tree.step_frames(20, DT);
        EXPECT_EQ(resumed_at, expected) << scaled << pausable << scale << paused;
    }
}
