// A horizontal slider: a track with a grabber that the pointer drags, clicks, or the wheel and
// arrow keys move by a step. Emits "value_changed" (and "drag_started"/"drag_ended").
#pragma once

#include "engine/ui/range.h"

class HSlider : public Range {
    OBJ_CLASS(HSlider, Range)

public:
    HSlider();

    bool editable = true;
    // Wheel and arrow keys move by the step (or 1% of the range when the step is 0).
    bool scrollable = true;

    bool is_dragging() const { return dragging_; }

    Vector2 _get_minimum_size() const override;
    void _gui_input(const InputEvent& event) override;
    void _draw(Renderer& renderer) override;

    static void bind_members(ClassBinder& b);

private:
    double value_at(double x) const;
    double key_step() const;

    bool dragging_ = false;
};
