// A countdown node: emits "timeout" after wait_time seconds, once (one_shot) or repeatedly. It
// follows the tree's time scale (unless ignore_time_scale) and stops with pause according to its
// process mode, and dies with the tree branch it lives in.
#pragma once

#include "engine/scene/node.h"

class Timer : public Node {
    OBJ_CLASS(Timer, Node)

public:
    enum ProcessCallback { TIMER_PROCESS_PHYSICS, TIMER_PROCESS_IDLE };

    Timer();

    double get_wait_time() const { return wait_time_; }
    // Non-positive times are refused with an error.
    void set_wait_time(double sec);
    bool is_one_shot() const { return one_shot_; }
    void set_one_shot(bool v) { one_shot_ = v; }
    bool has_autostart() const { return autostart_; }
    void set_autostart(bool v) { autostart_ = v; }
    bool is_ignoring_time_scale() const { return ignore_time_scale_; }
    void set_ignore_time_scale(bool v) { ignore_time_scale_ = v; }
    ProcessCallback get_timer_process_callback() const { return callback_; }
    void set_timer_process_callback(ProcessCallback c) { callback_ = c; }

    // Starts (or restarts) the countdown; a positive time_sec replaces wait_time first.
    void start(double time_sec = -1.0);
    void stop();
    bool is_stopped() const { return !running_; }
    // Seconds until the next timeout; 0 when stopped.
    double get_time_left() const { return running_ ? time_left_ : 0.0; }

    // Subclasses that override these call the Timer versions.
    void _ready() override;
    void _process(double delta) override;
    void _physics_process(double delta) override;

    static void bind_members(ClassBinder& b);

private:
    void advance(double scaled_delta, double unscaled_delta);

    double wait_time_ = 1.0;
    double time_left_ = 0.0;
    bool one_shot_ = false;
    bool autostart_ = false;
    bool ignore_time_scale_ = false;
    bool running_ = false;
    ProcessCallback callback_ = TIMER_PROCESS_IDLE;
};
