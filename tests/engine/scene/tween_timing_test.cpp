/*
 * Steps tweens through a SceneTree and checks the values they have written to nodes, the callbacks
 * they have run and the moment they end. A tween is bound to a node, given its steps in order, and
 * then advanced by the tree's frames. Most expected values follow from straight-line motion: the
 * share of the duration that has passed times the distance. Callbacks go to a log, so their order
 * and their absence can both be checked.
 */
#include <gtest/gtest.h>
#include <tuple>

#include "engine/scene/node_2d.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/tween.h"

namespace {

// The text is copied into the callable, but the log is only pointed to and must outlive the
// tween's last callback.
Callable record(std::vector<String>* log, const String& text) {
    return Callable([log, text](const Array&) { log->push_back(text); }, nullptr);
}

}  // namespace

TEST(Tween, FollowsTimeScaleAndPause) {
    // time scale, ignore time scale, tree paused, tween pause mode, node process mode -> x after 5 frames of 0.1 s
    using N = Node::ProcessMode;
    using P = Tween::TweenPauseMode;
    // The tween covers 100 px in 1 s, so 0.5 s gives 50 and a scale of 2 gives 100. BOUND follows
    // the node, so it halts with a paused or disabled one; PROCESS runs on through the pause, and
    // STOP halts even for an ALWAYS node.
    const std::vector<std::tuple<double, bool, bool, P, N, double>> cases = {
        {1.0, false, false, Tween::TWEEN_PAUSE_BOUND, Node::PROCESS_MODE_INHERIT, 50.0},
        {2.0, false, false, Tween::TWEEN_PAUSE_BOUND, Node::PROCESS_MODE_INHERIT, 100.0},
        {0.5, false, false, Tween::TWEEN_PAUSE_BOUND, Node::PROCESS_MODE_INHERIT, 25.0},
        {2.0, true, false, Tween::TWEEN_PAUSE_BOUND, Node::PROCESS_MODE_INHERIT, 50.0},
        {1.0, false, true, Tween::TWEEN_PAUSE_BOUND, Node::PROCESS_MODE_INHERIT, 0.0},
        {1.0, false, true, Tween::TWEEN_PAUSE_BOUND, Node::PROCESS_MODE_ALWAYS, 50.0},
        {1.0, false, true, Tween::TWEEN_PAUSE_PROCESS, Node::PROCESS_MODE_INHERIT, 50.0},
        {1.0, false, true, Tween::TWEEN_PAUSE_STOP, Node::PROCESS_MODE_ALWAYS, 0.0},
        {1.0, false, false, Tween::TWEEN_PAUSE_BOUND, Node::PROCESS_MODE_DISABLED, 0.0},
    };
    for (const auto& [scale, ignore, paused, pause_mode, process_mode, expected] : cases) {
        SceneTree tree;
        auto* n = new Node2D();
        n->set_process_mode(process_mode);
        tree.get_root()->add_child(n);
        tree.set_time_scale(scale);
        tree.set_paused(paused);
        Ref<Tween> t = create_tween(n);
        t->set_ignore_time_scale(ignore).set_pause_mode(pause_mode);
        t->tween_property(n, "position:x", 100.0, 1.0);
        tree.step_frames(5, 0.1);
        EXPECT_NEAR(n->get_position().x, expected, 1e-6)
            << "scale " << scale << " ignore " << ignore << " paused " << paused << " mode " << pause_mode;
    }
}

TEST(Tween, SequenceParallelCallbacksAndLeftoverTime) {
    SceneTree tree;
    auto* a = new Node2D();
    auto* b = new Node2D();
    tree.get_root()->add_child(a);
    tree.get_root()->add_child(b);
    std::vector<String> log;
    Ref<Tween> t = create_tween(a);
    t->tween_property(a, "position:x", 10.0, 0.25);
    t->tween_callback(record(&log, "after a"));
    // Starts only when the steps before it are done, and takes over the time left in that frame:
    // 0.05 s of 0.5 s is a tenth of the way, hence (2, 4).
    t->tween_property(b, "position", Vector2(20, 40), 0.5);
    // parallel() makes the next tweener share the step of the one before it, so the fade starts
    // together with b's move and alpha is 0.9 at the same moment.
    t->parallel().tween_property(a, "modulate:a", 0.0, 0.5);
    t->connect("finished", record(&log, "finished"));

    tree.step_frames(3, 0.1);  // 0.3 s: the first step ended at 0.25, 0.05 s into the second
    EXPECT_DOUBLE_EQ(a->get_position().x, 10.0);
    EXPECT_NEAR(b->get_position().x, 2.0, 1e-9);
    EXPECT_NEAR(b->get_position().y, 4.0, 1e-9);
    EXPECT_NEAR(a->get_modulate().a, 0.9, 1e-9);
    EXPECT_EQ(log, std::vector<String>{"after a"});

    // The whole sequence lasts 0.75 s and 0.8 s have now passed, so it has ended.
    tree.step_frames(5, 0.1);
    EXPECT_EQ(b->get_position(), Vector2(20, 40));
    EXPECT_DOUBLE_EQ(a->get_modulate().a, 0.0);
    EXPECT_EQ(log, (std::vector<String>{"after a", "finished"}));
    EXPECT_FALSE(t->is_valid());
    // A finished tween no longer counts as live even though t still holds a reference to it. The
    // count is not tied to this tree, so a tween left running elsewhere would show up here.
    EXPECT_EQ(Tween::live_count(), 0u);
}

TEST(Tween, KillAndOwnerFreedStopEverything) {
    SceneTree tree;
    auto* n = new Node2D();
    tree.get_root()->add_child(n);
    std::vector<String> log;

    Ref<Tween> killed = create_tween(n);
    killed->tween_property(n, "position:x", 100.0, 1.0);
    killed->tween_callback(record(&log, "killed callback"));
    tree.step(0.5);
    // Stopped halfway: x stays at 50, neither jumping to the end nor back, and the callback queued
    // after it never runs.
    killed->kill();
    tree.step_frames(10, 0.1);
    EXPECT_DOUBLE_EQ(n->get_position().x, 50.0);

    auto* owner = new Node2D();
    tree.get_root()->add_child(owner);
    Ref<Tween> owned = create_tween(owner);
    owned->tween_interval(0.2);
    owned->tween_callback(record(&log, "owned callback"));
    // Freed before the tween was ever stepped. The tween ends with the node it is bound to, even
    // though its steps do not touch that node.
    owner->free();
    tree.step_frames(5, 0.1);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(owned->is_valid());
    EXPECT_FALSE(killed->is_valid());
}

TEST(Tween, LoopsAndEasing) {
    SceneTree tree;
    auto* n = new Node2D();
    tree.get_root()->add_child(n);
    int loops = 0;
    Ref<Tween> t = create_tween(n);
    t->set_loops(3);
    // Relative to where each loop starts, so three loops add up to 30. With a fixed target of 10,
    // the later loops would have nowhere to go.
    t->tween_property(n, "position:x", 10.0, 0.1).as_relative();
    t->connect("loop_finished", Callable([&loops](const Array&) { ++loops; }, nullptr));
    tree.step_frames(10, 0.1);
    EXPECT_NEAR(n->get_position().x, 30.0, 1e-9);
    EXPECT_EQ(loops, 2);  // the third end is "finished"

    // An endless loop that takes no time is stopped instead of hanging the frame.
    Ref<Tween> endless = create_tween(n);
    // Zero loops means repeat without end.
    endless->set_loops(0);
    endless->tween_callback(Callable([](const Array&) {}, nullptr));
    tree.step(0.1);
    EXPECT_FALSE(endless->is_valid());

    // The loops take every value between the first and last enumerator, so a new curve is covered
    // only if it falls within these bounds. Each must start at 0 and end at 1, or a tween would
    // jump at its ends.
    for (int trans = Tween::TRANS_LINEAR; trans <= Tween::TRANS_SPRING; ++trans)
        for (int ease = Tween::EASE_IN; ease <= Tween::EASE_OUT_IN; ++ease) {
            auto tr = Tween::TransitionType(trans);
            auto e = Tween::EaseType(ease);
            EXPECT_NEAR(Tween::ease_value(0.0, tr, e), 0.0, 1e-3) << trans << "/" << ease;
            EXPECT_NEAR(Tween::ease_value(1.0, tr, e), 1.0, 1e-3) << trans << "/" << ease;
        }
    // Easing in squares the time, 0.5 * 0.5 = 0.25; easing out is the mirror image, 1 - 0.25 =
    // 0.75.
    EXPECT_DOUBLE_EQ(Tween::ease_value(0.5, Tween::TRANS_QUAD, Tween::EASE_IN), 0.25);
    EXPECT_DOUBLE_EQ(Tween::ease_value(0.5, Tween::TRANS_QUAD, Tween::EASE_OUT), 0.75);
    EXPECT_LT(Tween::ease_value(0.2, Tween::TRANS_BACK, Tween::EASE_IN), 0.0);  // backs up first
    // Elastic out overshoots the end and swings back to it.
    double peak = 0;
    // Samples the curve in hundredths, so the test needs to know only that it overshoots and not
    // where.
    for (double t = 0; t <= 1.0; t += 0.01)
        peak = std::max(peak, Tween::ease_value(t, Tween::TRANS_ELASTIC, Tween::EASE_OUT));
    EXPECT_GT(peak, 1.05);
}
