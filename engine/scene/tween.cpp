/*
 * Runs tweens from a per-tree frame hook. create_tween puts a tween in a shared list of strong
 * references, and once per frame process_all hands each runnable tween of that tree its time.
 * Tween::advance passes that time to the tweeners of the current step; each reports whether it is
 * done and how much time it left over, and the leftover flows into the next step within the same
 * call. Targets, trees and bound nodes are held by id or weak reference and looked up at use,
 * because user code called along the way may free them.
 */
#include "engine/scene/tween.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/print.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"

REGISTER_CLASS(Tween);

namespace {

// Strong references: a tween keeps running even when the caller of create_tween drops its result,
// and is let go only when process_all removes it.
std::vector<Ref<Tween>>& live_tweens() {
    static std::vector<Ref<Tween>> v;
    return v;
}

// One frame hook per tree that has tweens.
std::map<ObjectID, int>& tree_hooks() {
    static std::map<ObjectID, int> h;
    return h;
}

// Registers process_all at most once per tree, however many tweens bind to it. Entries of freed
// trees are dropped first, so the map does not grow as trees come and go.
void ensure_hook(SceneTree* tree) {
    auto& hooks = tree_hooks();
    for (auto it = hooks.begin(); it != hooks.end();)
        it = ObjectDB::get_instance(it->first) ? std::next(it) : hooks.erase(it);
    ObjectID id = tree->get_instance_id();
    if (hooks.count(id)) return;
    // The hook captures the id, not the pointer, and looks the tree up again on each call. It
    // ignores its own argument and passes both the scaled and the real delta, since each tween
    // picks one of them.
    hooks[id] = tree->add_frame_hook(
        [id](double) {
            if (auto* t = dynamic_cast<SceneTree*>(ObjectDB::get_instance(id)))
                Tween::process_all(t, t->get_process_delta(), t->get_unscaled_delta());
        },
        SceneTree::FRAME_AFTER_PROCESS);
}

// Values a tween can move: numbers, vectors, rectangles, colours.
Variant add(const Variant& a, const Variant& b) {
    switch (a.get_type()) {
        case Variant::INT:
            // Two integers stay an integer; an integer with a float becomes a float, so a
            // fractional change is not lost here. Rounding is left to interpolate_value.
            if (b.get_type() == Variant::INT) return Variant(a.to_int() + b.to_int());
            return Variant(a.to_float() + b.to_float());
        case Variant::FLOAT:
            return Variant(a.to_float() + b.to_float());
        case Variant::VECTOR2:
            return Variant(a.as_vector2() + b.as_vector2());
        case Variant::VECTOR2I:
            return Variant(a.as_vector2i() + b.as_vector2i());
        case Variant::RECT2: {
            Rect2 x = a.as_rect2(), y = b.as_rect2();
            return Variant(Rect2(x.position + y.position, x.size + y.size));
        }
        case Variant::COLOR: {
            Color x = a.as_color(), y = b.as_color();
            return Variant(Color(x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a));
        }
        default:
            // For types without arithmetic add returns b and sub returns a. Together they make a
            // jump work: sub(target, initial) yields target, and add(initial, target) yields
            // target again. Changing one default without the other breaks that.
            return b;
    }
}

// Gives the change that interpolate_value later scales, so a type handled here needs a matching
// case both there and in add.
Variant sub(const Variant& a, const Variant& b) {
    switch (a.get_type()) {
        case Variant::INT:
            if (b.get_type() == Variant::INT) return Variant(a.to_int() - b.to_int());
            return Variant(a.to_float() - b.to_float());
        case Variant::FLOAT:
            return Variant(a.to_float() - b.to_float());
        case Variant::VECTOR2:
            return Variant(a.as_vector2() - b.as_vector2());
        case Variant::VECTOR2I:
            return Variant(a.as_vector2i() - b.as_vector2i());
        case Variant::RECT2: {
            Rect2 x = a.as_rect2(), y = b.as_rect2();
            return Variant(Rect2(x.position - y.position, x.size - y.size));
        }
        case Variant::COLOR: {
            Color x = a.as_color(), y = b.as_color();
            return Variant(Color(x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a));
        }
        default:
            return a;
    }
}

// A value given in another numeric type than the property takes the property's type.
Variant coerce_like(const Variant& like, const Variant& v) {
    if (like.get_type() == Variant::FLOAT && v.get_type() == Variant::INT) return Variant(v.to_float());
    if (like.get_type() == Variant::INT && v.get_type() == Variant::FLOAT) return Variant(v.to_float());
    return v;
}

// Splits at the first colon and returns whether there was one: "position:x" gives base "position"
// and sub_name "x", while "position" gives an empty sub_name and false.
bool split_property(const String& path, String& base, String& sub_name) {
    size_t colon = path.find(':');
    if (colon == String::npos) {
        base = path;
        sub_name.clear();
        return false;
    }
    base = path.substr(0, colon);
    sub_name = path.substr(colon + 1);
    return true;
}

Variant get_component(const Variant& v, const String& c) {
    if (v.get_type() == Variant::VECTOR2) return c == "x" ? v.as_vector2().x : v.as_vector2().y;
    if (v.get_type() == Variant::VECTOR2I) return c == "x" ? v.as_vector2i().x : v.as_vector2i().y;
    if (v.get_type() == Variant::COLOR) {
        Color col = v.as_color();
        return c == "r" ? col.r : c == "g" ? col.g : c == "b" ? col.b : col.a;
    }
    if (v.get_type() == Variant::RECT2)
        return c == "position" ? Variant(v.as_rect2().position) : Variant(v.as_rect2().size);
    return Variant();
}

// Returns a changed copy of v. A given name must select the same field as in get_component,
// because a component tween reads its start with one and writes with the other.
Variant set_component(const Variant& v, const String& c, const Variant& x) {
    if (v.get_type() == Variant::VECTOR2) {
        Vector2 p = v.as_vector2();
        (c == "x" ? p.x : p.y) = x.to_float();
        return p;
    }
    if (v.get_type() == Variant::VECTOR2I) {
        Vector2i p = v.as_vector2i();
        (c == "x" ? p.x : p.y) = x.to_int();
        return p;
    }
    if (v.get_type() == Variant::COLOR) {
        Color col = v.as_color();
        (c == "r" ? col.r : c == "g" ? col.g : c == "b" ? col.b : col.a) = x.to_float();
        return col;
    }
    if (v.get_type() == Variant::RECT2) {
        Rect2 r = v.as_rect2();
        (c == "position" ? r.position : r.size) = x.as_vector2();
        return r;
    }
    return v;
}

Variant get_indexed(Object* obj, const String& path) {
    String base, c;
    if (!split_property(path, base, c)) return obj->get(base);
    return get_component(obj->get(base), c);
}

// A component is written by reading the whole value again, replacing one field and storing it
// back. That lets one tween move "position:x" while another moves "position:y" without either
// undoing the other.
void set_indexed(Object* obj, const String& path, const Variant& value) {
    String base, c;
    if (!split_property(path, base, c)) {
        obj->set(base, value);
        return;
    }
    obj->set(base, set_component(obj->get(base), c, value));
}

double ease_in(double t, Tween::TransitionType trans);
double ease_out(double t, Tween::TransitionType trans);

// Four parabolas that meet at height 1. As 7.5625 is 2.75 squared, the first reaches 1 at t =
// 1/2.75; the next dips to 0.75 at t = 1.5/2.75 and is back at 1 at t = 2/2.75. The later dips go
// down to 0.9375 and 0.984375.
double bounce_out(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

// The sine term fades out through pow(1 - t, 2.2) and the last factor shrinks to 1, so the curve
// starts at 0, swings around its path and ends at exactly 1.
double spring_out(double t) {
    return (std::sin(t * M_PI * (0.2 + 2.5 * t * t * t)) * std::pow(1 - t, 2.2) + t) * (1 + 1.2 * (1 - t));
}

// Maps 0 to 0 and 1 to 1, up to rounding, for each curve; the final value of a tween relies on
// that. Values in between may leave the range: TRANS_BACK at t = 0.5 gives about -0.088, so the
// property first moves backwards.
double ease_in(double t, Tween::TransitionType trans) {
    switch (trans) {
        case Tween::TRANS_LINEAR:
            return t;
        case Tween::TRANS_SINE:
            return 1 - std::cos(t * M_PI / 2);
        case Tween::TRANS_QUINT:
            return t * t * t * t * t;
        case Tween::TRANS_QUART:
            return t * t * t * t;
        case Tween::TRANS_QUAD:
            return t * t;
        case Tween::TRANS_CUBIC:
            return t * t * t;
        case Tween::TRANS_EXPO:
            // The power alone would give 2^-10, about 0.001, at t = 0, so the start is pinned to
            // 0.
            return t <= 0 ? 0 : std::pow(2.0, 10 * (t - 1));
        case Tween::TRANS_CIRC:
            return 1 - std::sqrt(std::max(0.0, 1 - t * t));
        case Tween::TRANS_BACK: {
            const double s = 1.70158;
            return t * t * ((s + 1) * t - s);
        }
        case Tween::TRANS_ELASTIC: {
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            const double p = 0.3;
            return -std::pow(2.0, 10 * (t - 1)) * std::sin((t - 1 - p / 4) * 2 * M_PI / p);
        }
        case Tween::TRANS_BOUNCE:
            // Bounce and spring are written in their ease-out form, so ease-in is that curve
            // turned around both axes.
            return 1 - bounce_out(1 - t);
        case Tween::TRANS_SPRING:
            return 1 - spring_out(1 - t);
    }
    return t;
}

// Turns the ease-in curve around: quadratic at t = 0.25 gives 1 - 0.75 * 0.75 = 0.4375. Bounce and
// spring call their own function directly, since mirroring ease_in would only undo the mirroring
// done there.
double ease_out(double t, Tween::TransitionType trans) {
    if (trans == Tween::TRANS_BOUNCE) return bounce_out(t);
    if (trans == Tween::TRANS_SPRING) return spring_out(t);
    return 1 - ease_in(1 - t, trans);
}

}  // namespace

// --- Tween ---

Tween::Tween() = default;
Tween::~Tween() = default;

// The signal names must match the strings that advance emits. step_finished carries the index of
// the step and loop_finished the number of loops done so far.
void Tween::bind_members(ClassBinder& b) {
    b.method("kill", &Tween::kill);
    b.method("pause", &Tween::pause);
    b.method("play", &Tween::play);
    b.method("stop", &Tween::stop);
    b.method("is_running", &Tween::is_running);
    b.method("is_valid", &Tween::is_valid);
    b.signal("finished");
    b.signal("step_finished");
    b.signal("loop_finished");
}

// The input is clamped, the result is not, so overshooting curves still work.
double Tween::ease_value(double t, TransitionType trans, EaseType ease) {
    t = std::clamp(t, 0.0, 1.0);
    switch (ease) {
        case EASE_IN:
            return ease_in(t, trans);
        case EASE_OUT:
            return ease_out(t, trans);
        case EASE_IN_OUT:
            // Each half runs a full curve at double speed and half height. Quadratic: t = 0.25
            // gives ease_in(0.5) * 0.5 = 0.125, and t = 0.75 gives 0.5 + ease_out(0.5) * 0.5 =
            // 0.875.
            return t < 0.5 ? ease_in(t * 2, trans) * 0.5 : 0.5 + ease_out(t * 2 - 1, trans) * 0.5;
        case EASE_OUT_IN:
            return t < 0.5 ? ease_out(t * 2, trans) * 0.5 : 0.5 + ease_in(t * 2 - 1, trans) * 0.5;
    }
    return t;
}

Variant Tween::interpolate_value(const Variant& initial, const Variant& delta, double elapsed, double duration,
                                 TransitionType trans, EaseType ease) {
    // A zero duration counts as complete, which avoids the division and lands on the final value
    // at once.
    double k = duration <= 0 ? 1.0 : ease_value(elapsed / duration, trans, ease);
    switch (initial.get_type()) {
        case Variant::INT:
            // Integers are computed in floating point and rounded to the nearest: from 0 by 3 at k
            // = 0.5 gives 1.5, stored as 2. Each call starts from initial, so rounding errors do
            // not add up over frames.
            return Variant(int64_t(std::llround(double(initial.to_int()) + delta.to_float() * k)));
        case Variant::FLOAT:
            return Variant(initial.to_float() + delta.to_float() * k);
        case Variant::VECTOR2:
            return Variant(initial.as_vector2() + delta.as_vector2() * k);
        case Variant::VECTOR2I: {
            Vector2i a = initial.as_vector2i(), d = delta.as_vector2i();
            return Variant(
                Vector2i(std::llround(double(a.x) + double(d.x) * k), std::llround(double(a.y) + double(d.y) * k)));
        }
        case Variant::RECT2: {
            Rect2 a = initial.as_rect2(), d = delta.as_rect2();
            return Variant(Rect2(a.position + d.position * k, a.size + d.size * k));
        }
        case Variant::COLOR: {
            Color a = initial.as_color(), d = delta.as_color();
            return Variant(Color(a.r + d.r * k, a.g + d.g * k, a.b + d.b * k, a.a + d.a * k));
        }
        default:
            // Values without in-between states jump at the end.
            return elapsed >= duration ? add(initial, delta) : initial;
    }
}

template <typename T>
T& Tween::append(std::unique_ptr<T> tweener) {
    // The raw back pointer is valid for the tweener's whole life because steps_ owns the tweener.
    // The returned reference also survives growth of steps_, since only the unique_ptr moves.
    tweener->tween_ = this;
    T& ref = *tweener;
    // current_append_ starts at -1, so the first tweener lands in step 0 either way. Adding A,
    // then parallel() and B, then C puts A and B in step 0 and C in step 1.
    if (parallel_enabled_)
        current_append_ = std::max(current_append_, 0);
    else
        ++current_append_;
    // parallel() and chain() hold for one tweener only; after it the mode chosen by set_parallel
    // applies again.
    parallel_enabled_ = default_parallel_;
    if (int(steps_.size()) <= current_append_) steps_.resize(size_t(current_append_) + 1);
    steps_[size_t(current_append_)].push_back(std::move(tweener));
    return ref;
}

Tween::PropertyTweener& Tween::tween_property(Object* target, const String& property, const Variant& final_value,
                                              double duration) {
    auto t = std::make_unique<PropertyTweener>();
    // Only the id is kept, so the tween does not keep its target alive. A null target is reported
    // but still appended, which gives the caller a reference to chain setters on.
    t->target_ = target ? target->get_instance_id() : 0;
    t->property_ = property;
    t->final_ = final_value;
    t->duration_ = std::max(0.0, duration);
    if (!target) print_error("[Tween] tween_property on a null object (\"" + property + "\")");
    return append(std::move(t));
}

Tween::IntervalTweener& Tween::tween_interval(double duration) {
    auto t = std::make_unique<IntervalTweener>();
    t->duration_ = std::max(0.0, duration);
    return append(std::move(t));
}

Tween::CallbackTweener& Tween::tween_callback(const Callable& callback) {
    auto t = std::make_unique<CallbackTweener>();
    t->callback_ = callback;
    return append(std::move(t));
}

Tween::MethodTweener& Tween::tween_method(const Callable& method, const Variant& from, const Variant& to,
                                          double duration) {
    auto t = std::make_unique<MethodTweener>();
    t->method_ = method;
    t->from_ = from;
    // The type of from decides what the method receives. From 0.0 to 10 passes floats, while from
    // 0 to 10 passes rounded integers.
    t->to_ = coerce_like(from, to);
    t->duration_ = std::max(0.0, duration);
    return append(std::move(t));
}

Tween& Tween::set_parallel(bool parallel) {
    // Sets both the lasting mode and the mode of the next tweener, so the change takes effect with
    // the very next append.
    default_parallel_ = parallel_enabled_ = parallel;
    return *this;
}

Tween& Tween::parallel() {
    parallel_enabled_ = true;
    return *this;
}

Tween& Tween::chain() {
    parallel_enabled_ = false;
    return *this;
}

Tween& Tween::set_loops(int loops) {
    // Negative counts become 0, which means endless.
    loops_ = std::max(0, loops);
    return *this;
}

Tween& Tween::set_speed_scale(double speed) {
    speed_scale_ = speed;
    return *this;
}

Tween& Tween::set_trans(TransitionType trans) {
    default_trans_ = trans;
    return *this;
}

Tween& Tween::set_ease(EaseType ease) {
    default_ease_ = ease;
    return *this;
}

Tween& Tween::set_pause_mode(TweenPauseMode mode) {
    pause_mode_ = mode;
    return *this;
}

Tween& Tween::set_ignore_time_scale(bool ignore) {
    ignore_time_scale_ = ignore;
    return *this;
}

void Tween::play() {
    // Resumes where the tween was; a killed or finished tween cannot be revived.
    if (!dead_) running_ = true;
}

void Tween::stop() {
    running_ = false;
    current_step_ = 0;
    // Makes the next advance call start_step again, which resets the tweeners of step 0.
    // Properties already moved keep their present values.
    step_started_ = false;
    loops_done_ = 0;
    total_time_ = 0.0;
}

// Only sets flags, so it may be called from a callback in the middle of a step. The shared list
// drops the tween at the end of a later or the current process_all, and no "finished" signal is
// sent.
void Tween::kill() {
    dead_ = true;
    running_ = false;
}

bool Tween::is_valid() const {
    if (dead_) return false;
    // A null bound_ alone cannot tell a tween that was never bound from one whose node was freed;
    // has_bound_ makes that difference.
    return !has_bound_ || bound_.get() != nullptr;
}

// -1 stands for endless.
int Tween::get_loops_left() const { return loops_ == 0 ? -1 : loops_ - loops_done_; }

void Tween::bind_node(Node* node) {
    bound_ = WeakRef<Node>(node);
    has_bound_ = node != nullptr;
    if (!node) return;
    // A node outside the tree falls back to the current tree, if there is one. The tree is chosen
    // here once; process_all compares against this id and does not follow the node to another
    // tree.
    SceneTree* tree = node->is_inside_tree() ? node->get_tree() : SceneTree::get_or_null();
    if (!tree) return;
    tree_id_ = tree->get_instance_id();
    ensure_hook(tree);
}

void Tween::start_step(size_t index) {
    step_started_ = true;
    if (index >= steps_.size()) return;
    for (auto& t : steps_[index]) t->start();
}

bool Tween::can_run_now(SceneTree* tree) const {
    switch (pause_mode_) {
        case TWEEN_PAUSE_PROCESS:
            return true;
        case TWEEN_PAUSE_STOP:
            return !(tree && tree->is_paused());
        case TWEEN_PAUSE_BOUND:
            // A bound node that is outside the tree holds its tween without ending it. Without a
            // bound node the rule is the same as for TWEEN_PAUSE_STOP, and a null tree counts as
            // not paused.
            if (Node* n = bound_.get()) return n->is_inside_tree() && n->can_process();
            return !(tree && tree->is_paused());
    }
    return true;
}

// Goes past the pause mode and the time scale choice, which process_all applies, but still does
// nothing while the tween is paused.
bool Tween::custom_step(double delta) { return advance(delta); }

// Returns false once the tween has ended and true while it may still go on, including when it is
// paused.
bool Tween::advance(double delta) {
    if (dead_) return false;
    if (has_bound_ && !bound_.get()) {
        kill();
        return false;
    }
    if (steps_.empty()) {
        print_error("[Tween] a tween with nothing to do was killed");
        kill();
        return false;
    }
    if (!running_) return true;
    Ref<Tween> keep(this);  // callbacks may drop the last outside reference
    started_ = true;
    // Counted before the speed scale: at speed 2, a delta of 0.1 adds 0.1 here but moves the
    // tweeners by 0.2.
    total_time_ += delta;
    delta *= speed_scale_;
    if (!step_started_) start_step(current_step_);
    double loop_start_delta = delta;
    while (true) {
        bool all_done = true;
        // The step ends with its slowest tweener, so the smallest leftover counts. With delta 0.1
        // and two tweeners needing 0.03 and 0.08, the leftovers are 0.07 and 0.02, and the next
        // step gets 0.02.
        double unused = delta;
        for (auto& t : steps_[current_step_]) {
            if (t->finished_) continue;
            double d = delta;
            bool done = t->step(d);
            if (done)
                t->finished_ = true;
            else
                all_done = false;
            // The tweeners after this one are not stepped in this call.
            if (dead_ || !running_) return !dead_;  // a callback killed or paused it
            unused = std::min(unused, d);
        }
        if (!all_done) return true;
        delta = std::max(0.0, unused);
        emit_signal("step_finished", Array{int64_t(current_step_)});
        if (dead_) return false;
        ++current_step_;
        if (current_step_ >= steps_.size()) {
            ++loops_done_;
            if (loops_ > 0 && loops_done_ >= loops_) {
                // Marked dead before the signal, so handlers already see the tween as ended and
                // play() in them has no effect.
                dead_ = true;
                running_ = false;
                emit_signal("finished");
                return false;
            }
            emit_signal("loop_finished", Array{int64_t(loops_done_)});
            if (dead_) return false;
            // An endless loop that used up no time would spin here forever, for example one made
            // only of callbacks without delay. Loops with a count need no such check because
            // loops_done_ ends them.
            if (loops_ == 0 && delta >= loop_start_delta) {
                print_error("[Tween] an endless tween loop takes no time; killed");
                kill();
                return false;
            }
            loop_start_delta = delta;
            current_step_ = 0;
        }
        // The next step starts in the same call with the leftover time, so a sequence does not
        // lose part of a frame at each step.
        start_step(current_step_);
    }
}

void Tween::process_all(SceneTree* tree, double scaled_delta, double unscaled_delta) {
    ObjectID id = tree ? tree->get_instance_id() : 0;
    // Callbacks may create tweens and so grow the shared list, which would break iteration over
    // it. The copy also keeps each tween alive during the loop; tweens created meanwhile get their
    // first step in a later call.
    std::vector<Ref<Tween>> snapshot = live_tweens();
    for (Ref<Tween>& t : snapshot) {
        // Checked at each turn because an earlier tween's callback may have killed this one.
        if (t->dead_ || t->tree_id_ != id) continue;
        if (t->has_bound_ && !t->bound_.get()) {
            t->kill();
            continue;
        }
        if (!t->running_ || !t->can_run_now(tree)) continue;
        t->advance(t->ignore_time_scale_ ? unscaled_delta : scaled_delta);
    }
    auto& live = live_tweens();
    // Also drops tweens of other trees whose node is gone.
    live.erase(std::remove_if(live.begin(), live.end(),
                              [](const Ref<Tween>& t) { return t->dead_ || (t->has_bound_ && !t->bound_.get()); }),
               live.end());
}

size_t Tween::live_count() { return live_tweens().size(); }

Ref<Tween> create_tween(Node* owner) {
    Ref<Tween> t = Ref<Tween>::make();
    if (!owner) {
        print_error("[Tween] create_tween needs an owner node");
        // The caller gets a dead tween instead of a null reference, so chained calls on the result
        // still have an object to work on.
        t->kill();
        return t;
    }
    t->bind_node(owner);
    live_tweens().push_back(t);
    return t;
}

// --- Tweeners ---

Tween::PropertyTweener& Tween::PropertyTweener::from_current() {
    // Reads the value at the time of this call, whereas a tweener without from_ reads it when its
    // movement begins.
    if (Object* o = ObjectDB::get_instance(target_)) from_ = get_indexed(o, property_);
    return *this;
}

void Tween::PropertyTweener::start() {
    Tweener::start();
    // Each loop captures its start anew. With as_relative() and a change of 10, three loops
    // starting at 0 therefore end at 30, unless from() fixes the start.
    captured_ = false;
}

bool Tween::PropertyTweener::step(double& delta) {
    Object* obj = ObjectDB::get_instance(target_);
    if (!obj) return true;  // the target is gone: nothing left to move
    elapsed_ += delta;
    // The whole delta is used up by waiting; time beyond the delay counts towards the movement
    // through t below.
    if (elapsed_ < delay_) {
        delta = 0;
        return false;
    }
    TransitionType trans = trans_.value_or(tween_->default_trans_);
    EaseType ease = ease_.value_or(tween_->default_ease_);
    // Captured only after the delay, so changes made to the property while waiting are respected.
    if (!captured_) {
        Variant current = get_indexed(obj, property_);
        initial_ = from_ ? coerce_like(current, *from_) : current;
        Variant target = coerce_like(initial_, final_);
        if (relative_) target = add(initial_, target);
        delta_value_ = sub(target, initial_);
        captured_ = true;
        if (from_) set_indexed(obj, property_, initial_);
    }
    double t = elapsed_ - delay_;
    if (t >= duration_) {
        // Passing the duration as elapsed time gives the end of the curve, however far the frame
        // overshot. With duration 0.5 and t = 0.53, the property gets its final value and 0.03 is
        // handed on.
        set_indexed(obj, property_, interpolate_value(initial_, delta_value_, duration_, duration_, trans, ease));
        delta = t - duration_;
        return true;
    }
    set_indexed(obj, property_, interpolate_value(initial_, delta_value_, t, duration_, trans, ease));
    delta = 0;
    return false;
}

bool Tween::MethodTweener::step(double& delta) {
    // An invalid callable finishes at once and leaves delta untouched, so the step takes no time.
    if (!method_.is_valid()) return true;
    elapsed_ += delta;
    if (elapsed_ < delay_) {
        delta = 0;
        return false;
    }
    TransitionType trans = trans_.value_or(tween_->default_trans_);
    EaseType ease = ease_.value_or(tween_->default_ease_);
    double t = elapsed_ - delay_;
    Variant d = sub(to_, from_);
    if (t >= duration_) {
        // The last call receives the end value even when the frame oversteps the duration.
        method_.call(Array{interpolate_value(from_, d, duration_, duration_, trans, ease)});
        delta = t - duration_;
        return true;
    }
    method_.call(Array{interpolate_value(from_, d, t, duration_, trans, ease)});
    delta = 0;
    return false;
}

bool Tween::IntervalTweener::step(double& delta) {
    elapsed_ += delta;
    if (elapsed_ >= duration_) {
        // With 0.9 of 1.0 seconds waited and a delta of 0.25, 0.15 goes to the next step.
        delta = elapsed_ - duration_;
        return true;
    }
    delta = 0;
    return false;
}

bool Tween::CallbackTweener::step(double& delta) {
    elapsed_ += delta;
    if (elapsed_ < delay_) {
        delta = 0;
        return false;
    }
    // Only the delay uses up time; without one, the whole delta passes on to the next step.
    delta = elapsed_ - delay_;
    if (callback_.is_valid()) callback_.call(Array());
    return true;
}
