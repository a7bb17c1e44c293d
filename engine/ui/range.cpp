/*
 * Keeps value, bounds, step and page in a block that several ranges can hold together, each listed
 * in it by object id. Setters write to the block, then notify every listed range, so a change
 * through one reaches all. The rounding and allow flags belong to each range, so the range that
 * sets a value applies its own.
 */
#include "engine/ui/range.h"

#include <algorithm>
#include <cmath>

REGISTER_CLASS(Range);

Range::Range() : shared_(std::make_shared<Shared>()) {
    shared_->members.push_back(get_instance_id());
    set_mouse_filter(MOUSE_FILTER_STOP);
}

Range::~Range() { unshare(); }

// Order matters: snap to the step, round to whole numbers if asked, then clamp, so that a bound
// off the step grid can still be reached.
double Range::clamp_value(double v) const {
    const Shared& s = *shared_;
    if (s.step > 0) {
        // Steps count from the minimum, not from zero: with min 1 and step 2, 3.8 becomes 3.
        v = s.min + std::round((v - s.min) / s.step) * s.step;
        // To the step's own decimals: a 0.01 step from -999999 keeps 0.1 as 0.1.
        double scale = 1;
        // Finds the power of ten that makes the step whole, up to nine decimals: 0.25 gives 100.
        // Rounding to it removes the floating-point residue of the multiplication.
        for (int d = 0; d < 9 && std::abs(s.step * scale - std::round(s.step * scale)) > 1e-9; ++d) scale *= 10;
        v = std::round(v * scale) / scale;
    }
    if (rounded_) v = std::round(v);
    // The page takes up room at the end: 0 to 100 with a page of 30 stops at 70. A page larger
    // than the span leaves only the minimum.
    double hi = std::max(s.min, s.max - s.page);
    if (v > hi && !allow_greater_) return hi;
    if (v < s.min && !allow_lesser_) return s.min;
    return v;
}

void Range::notify_value(bool emit) {
    double v = shared_->value;
    // Works on a copy of ids, because a handler may share, unshare or destroy ranges while this
    // loop runs.
    std::vector<ObjectID> members = shared_->members;
    for (ObjectID id : members) {
        auto* r = dynamic_cast<Range*>(ObjectDB::get_instance(id));
        if (!r) continue;
        r->_value_changed(v);
        if (emit) r->emit_signal("value_changed", Array{v});
    }
}

void Range::notify_changed() {
    std::vector<ObjectID> members = shared_->members;
    for (ObjectID id : members)
        if (auto* r = dynamic_cast<Range*>(ObjectDB::get_instance(id))) r->emit_signal("changed");
}

void Range::set_value(double v) {
    v = clamp_value(v);
    // Stops a handler that sets the same value again from looping.
    if (v == shared_->value) return;
    shared_->value = v;
    notify_value(true);
}

void Range::set_value_no_signal(double v) {
    // Members still get _value_changed(), even if the value is the same; only the signal is left
    // out.
    shared_->value = clamp_value(v);
    notify_value(false);
}

void Range::set_min(double v) {
    shared_->min = v;
    // The other bound is pushed along, so min never exceeds max.
    if (shared_->max < v) shared_->max = v;
    notify_changed();
    // Clamps the old value to the new bounds; "value_changed" follows "changed" only if it moves.
    set_value(shared_->value);
}

void Range::set_max(double v) {
    shared_->max = v;
    if (shared_->min > v) shared_->min = v;
    notify_changed();
    set_value(shared_->value);
}

void Range::set_step(double v) {
    shared_->step = v < 0 ? 0 : v;
    notify_changed();
}

void Range::set_page(double v) {
    shared_->page = std::max(0.0, v);
    notify_changed();
    set_value(shared_->value);
}

double Range::get_as_ratio() const {
    double span = shared_->max - shared_->min;
    // An empty span gives 0 rather than a division by zero, and the clamp covers values kept
    // outside the bounds.
    return span <= 0 ? 0.0 : std::clamp((shared_->value - shared_->min) / span, 0.0, 1.0);
}

void Range::set_as_ratio(double r) { set_value(shared_->min + (shared_->max - shared_->min) * r); }

void Range::share(Range* other) {
    if (!other || other == this || other->shared_ == shared_) return;
    // This range adopts the other's values.
    unshare();
    shared_ = other->shared_;
    shared_->members.push_back(get_instance_id());
    emit_signal("changed");
}

void Range::unshare() {
    auto& m = shared_->members;
    m.erase(std::remove(m.begin(), m.end(), get_instance_id()), m.end());
    // The last holder keeps the block and lists itself again, since the id was just removed.
    if (m.empty() || shared_.use_count() == 1) {
        if (m.empty()) m.push_back(get_instance_id());
        return;
    }
    // Leaves with a copy of the current values, while the others stay together on the old block.
    auto own = std::make_shared<Shared>(*shared_);
    own->members = {get_instance_id()};
    shared_ = own;
}

void Range::bind_members(ClassBinder& b) {
    b.property("value", &Range::get_value, &Range::set_value);
    b.property("min_value", &Range::get_min, &Range::set_min, PROPERTY_NONE);
    b.property("max_value", &Range::get_max, &Range::set_max, PROPERTY_NONE);
    b.property("step", &Range::get_step, &Range::set_step, PROPERTY_NONE);
    b.property("page", &Range::get_page, &Range::set_page, PROPERTY_NONE);
    b.property("allow_greater", &Range::is_greater_allowed, &Range::set_allow_greater, PROPERTY_NONE);
    b.property("allow_lesser", &Range::is_lesser_allowed, &Range::set_allow_lesser, PROPERTY_NONE);
    b.method("set_value", &Range::set_value);
    b.method("get_value", &Range::get_value);
    b.signal("value_changed");
    b.signal("changed");
}
