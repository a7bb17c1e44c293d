/*
 * Counts the timeouts of timer nodes and of timers made by the tree while frames of fixed length
 * are stepped under different time scales and pause states. A counter is connected to the timeout
 * signal first, then the tree is stepped and the count compared with the number of waits that fit
 * into the time passed.
 */
#include "engine/scene/timer.h"

#include <gtest/gtest.h>
#include <tuple>

#include "engine/scene/scene_tree.h"

namespace {

// Keeps the pointer and not a copy of the count, so the counter must stay alive for as long as the
// signal can fire.
int connect_counter(Object* obj, int* count) {
    obj->connect("timeout", Callable([count](const Array&) { ++*count; }, nullptr));
    return 0;
}

}  // namespace

TEST(Timer, FollowsTimeScaleAndPause) {
    // time scale, ignore_time_scale, paused, process mode, one_shot -> timeouts in 20 frames of 0.1 s
    using M = Node::ProcessMode;
    // The frames add up to 2 s and the wait is 1 s, so a plain timer fires twice. At double scale
    // 4 s pass and it fires four times, unless it ignores the scale; one-shot stops it after the
    // first.
    const std::vector<std::tuple<double, bool, bool, M, bool, int>> cases = {
        {1.0, false, false, Node::PROCESS_MODE_INHERIT, false, 2},
        {2.0, false, false, Node::PROCESS_MODE_INHERIT, false, 4},
        {2.0, true, false, Node::PROCESS_MODE_INHERIT, false, 2},
        {1.0, false, true, Node::PROCESS_MODE_INHERIT, false, 0},
        {1.0, false, true, Node::PROCESS_MODE_ALWAYS, false, 2},
        {2.0, false, false, Node::PROCESS_MODE_INHERIT, true, 1},
    };
    for (const auto& [scale, ignore, paused, mode, one_shot, expected] : cases) {
        SceneTree tree;
        auto* timer = new Timer();
        timer->set_wait_time(1.0);
        timer->set_one_shot(one_shot);
        // With autostart the timer begins on entering the tree, so it is set up completely before
        // add_child.
        timer->set_autostart(true);
        timer->set_ignore_time_scale(ignore);
        timer->set_process_mode(mode);
        int count = 0;
        connect_counter(timer, &count);
        tree.get_root()->add_child(timer);
        tree.set_time_scale(scale);
        tree.set_paused(paused);
        tree.step_frames(20, 0.1);
        EXPECT_EQ(count, expected) << scale << ignore << paused << mode << one_shot;
        // Being paused does not count as stopped: only the one-shot timer that has fired reports
        // it.
        EXPECT_EQ(timer->is_stopped(), one_shot && expected == 1);
    }
}

TEST(Timer, StartStopAndTimeLeft) {
    SceneTree tree;
    auto* timer = new Timer();
    tree.get_root()->add_child(timer);
    int count = 0;
    connect_counter(timer, &count);
    EXPECT_TRUE(timer->is_stopped());
    timer->start(0.5);
    tree.step(0.2);
    EXPECT_NEAR(timer->get_time_left(), 0.3, 1e-9);
    timer->stop();
    tree.step_frames(10, 0.2);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(timer->get_time_left(), 0.0);
}

TEST(Timer, TreeTimerFiresOnceAndRunsWhilePausedByDefault) {
    SceneTree tree;
    tree.set_paused(true);
    Ref<SceneTreeTimer> t = tree.create_timer(0.3);
    // The false makes this timer wait while the tree is paused.
    Ref<SceneTreeTimer> pausable = tree.create_timer(0.3, false);
    int count = 0, pausable_count = 0;
    connect_counter(t.ptr(), &count);
    connect_counter(pausable.ptr(), &pausable_count);
    tree.step_frames(10, 0.1);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(pausable_count, 0);
    tree.set_paused(false);
    // Three frames are exactly its 0.3 s, so it fires only if none of that time was used up during
    // the pause.
    tree.step_frames(3, 0.1);
    EXPECT_EQ(pausable_count, 1);
}
