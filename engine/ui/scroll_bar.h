// A scroll bar: a range whose page is the visible part, drawn as a track with a grabber that
// the pointer drags; clicks on the track move by a page, the wheel by a step.
// HScrollBar and VScrollBar fix the axis.
#pragma once

#include "engine/ui/range.h"

class ScrollBar : public Range {
    OBJ_CLASS(ScrollBar, Range)

public:
    explicit ScrollBar(bool vertical = true);

    bool is_vertical() const { return vertical_; }
    // Wheel step in pixels.
    double custom_step = 40.0;

    // The grabber's rectangle in local coordinates.
    Rect2 get_grabber_rect() const;
    // Handles pointer and wheel input given in this bar's local coordinates; true when used.
    bool handle_input(const InputEvent& event);

    Vector2 _get_minimum_size() const override;
    void _gui_input(const InputEvent& event) override;
    void _draw(Renderer& renderer) override;
    // Draws the bar into rect of another control's drawing (containers draw their own bars).
    void draw_in(Renderer& renderer, const Rect2& rect) const;

private:
    Rect2 grabber_rect_in(const Rect2& rect) const;

    bool vertical_;
    bool dragging_ = false;
    double drag_from_pos_ = 0;
    double drag_from_value_ = 0;
};

class HScrollBar : public ScrollBar {
    OBJ_CLASS(HScrollBar, ScrollBar)

public:
    HScrollBar() : ScrollBar(false) {}
};

class VScrollBar : public ScrollBar {
    OBJ_CLASS(VScrollBar, ScrollBar)

public:
    VScrollBar() : ScrollBar(true) {}
};
