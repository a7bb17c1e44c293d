/*
 * Counts down on either the process or the physics callback, as callback_ selects, and emits
 * "timeout" at zero. Both callbacks lead to advance(), which does nothing until start() has run.
 */
#include "engine/scene/timer.h"

#include "engine/core/print.h"
#include "engine/scene/scene_tree.h"

Timer::Timer() { set_name("Timer"); }

void Timer::set_wait_time(double sec) {
    // The negated test refuses NaN too.
    if (!(sec > 0.0)) {
        print_error("Timer: wait_time must be greater than 0");
        return;
    }
    wait_time_ = sec;
}

void Timer::start(double time_sec) {
    // A positive time also becomes the wait time of later rounds; otherwise the stored one is
    // used. Starting a running timer restarts it.
    if (time_sec > 0.0) wait_time_ = time_sec;
    time_left_ = wait_time_;
    running_ = true;
}

void Timer::stop() {
    running_ = false;
    time_left_ = 0.0;
}

void Timer::_ready() {
    if (autostart_) start();
}

void Timer::_process(double delta) {
    if (callback_ != TIMER_PROCESS_IDLE) return;
    SceneTree* tree = get_tree();
    advance(delta, tree ? tree->get_unscaled_delta() : delta);
}

void Timer::_physics_process(double delta) {
    if (callback_ != TIMER_PROCESS_PHYSICS) return;
    // One tick always stands for the same unscaled time, whatever the frame's delta.
    advance(delta, 1.0 / SceneTree::PHYSICS_TICKS_PER_SECOND);
}

void Timer::advance(double scaled_delta, double unscaled_delta) {
    if (!running_) return;
    time_left_ -= ignore_time_scale_ ? unscaled_delta : scaled_delta;
    if (time_left_ > 1e-9) return;
    if (one_shot_) {
        stop();
    } else {
        // Adding keeps the overshoot, so repeats do not drift: with a wait of 1.0, ending at -0.02
        // leaves 0.98.
        time_left_ += wait_time_;
        if (time_left_ <= 1e-9) time_left_ = wait_time_;  // a long frame fires once, not many times
    }
    // Emitted last, so a handler that calls start() or stop() has the final say.
    emit_signal("timeout");
}

void Timer::bind_members(ClassBinder& b) {
    b.property("wait_time", &Timer::get_wait_time, &Timer::set_wait_time, PROPERTY_NONE)
        .property("one_shot", &Timer::is_one_shot, &Timer::set_one_shot, PROPERTY_NONE)
        .property("autostart", &Timer::has_autostart, &Timer::set_autostart, PROPERTY_NONE)
        .property("ignore_time_scale", &Timer::is_ignoring_time_scale, &Timer::set_ignore_time_scale, PROPERTY_NONE)
        .property("time_left", &Timer::get_time_left)
        .method("start", &Timer::start)
        .method("stop", &Timer::stop)
        .method("is_stopped", &Timer::is_stopped)
        .method("get_time_left", &Timer::get_time_left)
        .signal("timeout");
}

REGISTER_CLASS(Timer);
