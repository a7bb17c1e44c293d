// Animates values over time: properties of objects, method calls with a changing value,
// waits and callbacks, in steps that run one after another or side by side, with the usual
// easing curves. A tween belongs to a node and dies with it; the tree steps it every frame.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/weak_ref.h"

class Node;
class SceneTree;
class Tween;

class Tweener {
public:
    virtual ~Tweener() = default;

protected:
    friend class Tween;
    // Called when its step begins (and again on each loop).
    virtual void start() {
        elapsed_ = 0.0;
        finished_ = false;
    }
    // Advances by delta; true when done, with delta reduced to the unused time.
    virtual bool step(double& delta) = 0;
    Tween* tween_ = nullptr;
    double elapsed_ = 0.0;
    bool finished_ = false;
};

class Tween : public RefCounted {
    OBJ_CLASS(Tween, RefCounted)

public:
    enum TransitionType {
        TRANS_LINEAR,
        TRANS_SINE,
        TRANS_QUINT,
        TRANS_QUART,
        TRANS_QUAD,
        TRANS_EXPO,
        TRANS_ELASTIC,
        TRANS_CUBIC,
        TRANS_CIRC,
        TRANS_BOUNCE,
        TRANS_BACK,
        TRANS_SPRING,
    };
    enum EaseType { EASE_IN, EASE_OUT, EASE_IN_OUT, EASE_OUT_IN };
    enum TweenPauseMode {
        TWEEN_PAUSE_BOUND,    // runs when its node may process
        TWEEN_PAUSE_STOP,     // stops while the tree is paused
        TWEEN_PAUSE_PROCESS,  // always runs
    };

    class PropertyTweener;
    class MethodTweener;
    class IntervalTweener;
    class CallbackTweener;

    Tween();
    ~Tween() override;

    // Steps. Each call adds one tweener, after the previous one unless parallel.
    // property may name a component: "position:x", "modulate:a".
    PropertyTweener& tween_property(Object* target, const String& property, const Variant& final_value,
                                    double duration);
    IntervalTweener& tween_interval(double duration);
    CallbackTweener& tween_callback(const Callable& callback);
    // Calls method with values from..to over duration.
    MethodTweener& tween_method(const Callable& method, const Variant& from, const Variant& to, double duration);

    // All following tweeners run side by side (until chain()).
    Tween& set_parallel(bool parallel = true);
    // The next tweener runs alongside the previous one.
    Tween& parallel();
    // The next tweener starts a new step.
    Tween& chain();
    // Plays the whole sequence loops times (0: forever).
    Tween& set_loops(int loops = 0);
    Tween& set_speed_scale(double speed);
    // Defaults for tweeners that set none.
    Tween& set_trans(TransitionType trans);
    Tween& set_ease(EaseType ease);
    Tween& set_pause_mode(TweenPauseMode mode);
    // Runs on real time instead of time-scaled time.
    Tween& set_ignore_time_scale(bool ignore = true);

    void pause() { running_ = false; }
    void play();
    // Rewinds to the start and stops (play() starts again).
    void stop();
    // Ends the tween for good: no more steps or callbacks.
    void kill();
    bool is_running() const { return running_ && !dead_; }
    // False once killed, finished, or its node is gone.
    bool is_valid() const;
    double get_total_elapsed_time() const { return total_time_; }
    int get_loops_left() const;
    TweenPauseMode get_pause_mode() const { return pause_mode_; }
    bool is_ignoring_time_scale() const { return ignore_time_scale_; }
    Node* get_bound_node() const { return bound_.get(); }

    // Advances by delta seconds by hand; false when the tween has ended.
    bool custom_step(double delta);

    // The eased value of t in [0, duration] going from initial by delta (numbers, vectors, colours).
    static Variant interpolate_value(const Variant& initial, const Variant& delta, double elapsed, double duration,
                                     TransitionType trans, EaseType ease);
    static double ease_value(double t, TransitionType trans, EaseType ease);

    // Engine use: binds to a node (create_tween does this) and steps every live tween of a tree.
    void bind_node(Node* node);
    static void process_all(SceneTree* tree, double scaled_delta, double unscaled_delta);
    static size_t live_count();

    static void bind_members(ClassBinder& b);

private:
    friend class PropertyTweener;
    template <typename T>
    T& append(std::unique_ptr<T> tweener);
    bool advance(double delta);
    void start_step(size_t index);
    bool can_run_now(SceneTree* tree) const;

    std::vector<std::vector<std::unique_ptr<Tweener>>> steps_;
    int current_append_ = -1;
    bool default_parallel_ = false;
    bool parallel_enabled_ = false;
    size_t current_step_ = 0;
    bool step_started_ = false;
    int loops_ = 1;
    int loops_done_ = 0;
    double speed_scale_ = 1.0;
    TransitionType default_trans_ = TRANS_LINEAR;
    EaseType default_ease_ = EASE_IN_OUT;
    TweenPauseMode pause_mode_ = TWEEN_PAUSE_BOUND;
    bool ignore_time_scale_ = false;
    bool running_ = true;
    bool started_ = false;
    bool dead_ = false;
    bool has_bound_ = false;
    WeakRef<Node> bound_;
    ObjectID tree_id_ = 0;
    double total_time_ = 0.0;
};

// Moves a property from its value when the step begins (or from()) to a final value.
class Tween::PropertyTweener : public Tweener {
public:
    PropertyTweener& set_trans(TransitionType t) {
        trans_ = t;
        return *this;
    }
    PropertyTweener& set_ease(EaseType e) {
        ease_ = e;
        return *this;
    }
    PropertyTweener& set_delay(double d) {
        delay_ = d;
        return *this;
    }
    // Starts from this value instead of the current one.
    PropertyTweener& from(const Variant& v) {
        from_ = v;
        return *this;
    }
    PropertyTweener& from_current();
    // The final value is added to the start value.
    PropertyTweener& as_relative() {
        relative_ = true;
        return *this;
    }

private:
    friend class Tween;
    void start() override;
    bool step(double& delta) override;
    ObjectID target_ = 0;
    String property_;
    Variant final_;
    Variant initial_;
    Variant delta_value_;
    std::optional<Variant> from_;
    double duration_ = 0.0;
    double delay_ = 0.0;
    bool relative_ = false;
    bool captured_ = false;
    std::optional<TransitionType> trans_;
    std::optional<EaseType> ease_;
};

class Tween::MethodTweener : public Tweener {
public:
    MethodTweener& set_trans(TransitionType t) {
        trans_ = t;
        return *this;
    }
    MethodTweener& set_ease(EaseType e) {
        ease_ = e;
        return *this;
    }
    MethodTweener& set_delay(double d) {
        delay_ = d;
        return *this;
    }

private:
    friend class Tween;
    bool step(double& delta) override;
    Callable method_;
    Variant from_;
    Variant to_;
    double duration_ = 0.0;
    double delay_ = 0.0;
    std::optional<TransitionType> trans_;
    std::optional<EaseType> ease_;
};

class Tween::IntervalTweener : public Tweener {
private:
    friend class Tween;
    bool step(double& delta) override;
    double duration_ = 0.0;
};

class Tween::CallbackTweener : public Tweener {
public:
    CallbackTweener& set_delay(double d) {
        delay_ = d;
        return *this;
    }

private:
    friend class Tween;
    bool step(double& delta) override;
    Callable callback_;
    double delay_ = 0.0;
};

// A new running tween bound to owner: it is stepped with the owner's tree and killed when the
// owner is freed.
Ref<Tween> create_tween(Node* owner);
