// A value between a minimum and a maximum with a step and a page size: the model of progress
// bars, sliders, spin boxes and scroll bars. Ranges can share one value (share), so that a
// visible scroll bar drives a container's hidden one. Emits "value_changed" and "changed".
#pragma once

#include <memory>
#include <vector>

#include "engine/ui/control.h"

class Range : public Control {
    OBJ_CLASS(Range, Control)

public:
    Range();
    ~Range() override;

    double get_value() const { return shared_->value; }
    // Clamped to [min, max - page] and snapped to the step; emits "value_changed" when it moves.
    void set_value(double v);
    void set_value_no_signal(double v);
    double get_min() const { return shared_->min; }
    void set_min(double v);
    double get_max() const { return shared_->max; }
    void set_max(double v);
    double get_step() const { return shared_->step; }
    void set_step(double v);
    double get_page() const { return shared_->page; }
    void set_page(double v);
    // value as a fraction 0..1 of the range.
    double get_as_ratio() const;
    void set_as_ratio(double r);
    // Values above the maximum, or below the minimum, are kept rather than clamped (a number
    // box whose bounds are only the arrows' range).
    bool is_greater_allowed() const { return allow_greater_; }
    void set_allow_greater(bool on) { allow_greater_ = on; }
    bool is_lesser_allowed() const { return allow_lesser_; }
    void set_allow_lesser(bool on) { allow_lesser_ = on; }
    bool is_rounded() const { return rounded_; }
    void set_rounded(bool on) { rounded_ = on; }

    // From now on both ranges hold one value, min, max, step and page.
    void share(Range* other);
    void unshare();
    bool is_shared_with(const Range* other) const { return other && other->shared_ == shared_; }

    static void bind_members(ClassBinder& b);

protected:
    virtual void _value_changed(double value) { (void)value; }

private:
    struct Shared {
        double value = 0;
        double min = 0;
        double max = 100;
        double step = 1;
        double page = 0;
        std::vector<ObjectID> members;
    };
    double clamp_value(double v) const;
    void notify_value(bool emit);
    void notify_changed();

    std::shared_ptr<Shared> shared_;
    bool rounded_ = false;
    bool allow_greater_ = false;
    bool allow_lesser_ = false;
};
