// A window onto a child larger than itself: scroll bars, the wheel and dragging with a finger
// move the child. Its scroll bars are ranges that other ranges can share, so that a scroll bar
// placed elsewhere drives it.
#pragma once

#include "engine/ui/container.h"
#include "engine/ui/scroll_bar.h"

class ScrollContainer : public Container {
    OBJ_CLASS(ScrollContainer, Container)

public:
    enum ScrollMode {
        SCROLL_MODE_DISABLED,     // no scrolling; the child's minimum counts
        SCROLL_MODE_AUTO,         // a bar when the child is larger
        SCROLL_MODE_SHOW_ALWAYS,  // a bar always
        SCROLL_MODE_SHOW_NEVER,   // scrolling without a bar
    };
    // Finger movement (pixels) before a press becomes a drag of the content.
    static constexpr double DRAG_DEADZONE = 8.0;

    ScrollContainer();
    ~ScrollContainer() override;

    ScrollMode get_horizontal_scroll_mode() const { return h_mode_; }
    void set_horizontal_scroll_mode(ScrollMode m);
    ScrollMode get_vertical_scroll_mode() const { return v_mode_; }
    void set_vertical_scroll_mode(ScrollMode m);

    double get_v_scroll() const { return v_bar_->get_value(); }
    void set_v_scroll(double v) { v_bar_->set_value(v); }
    double get_h_scroll() const { return h_bar_->get_value(); }
    void set_h_scroll(double v) { h_bar_->set_value(v); }
    // The container's own bars (not children): share their range to drive it from outside.
    VScrollBar* get_v_scroll_bar() const { return v_bar_; }
    HScrollBar* get_h_scroll_bar() const { return h_bar_; }
    bool is_v_bar_visible() const { return v_visible_; }
    bool is_h_bar_visible() const { return h_visible_; }
    // Scrolls the least needed to show a descendant.
    void ensure_control_visible(Control* control);

    Vector2 _get_minimum_size() const override;
    void _gui_input(const InputEvent& event) override;
    void _draw(Renderer& renderer) override;
    bool _clips_children(Rect2& out_rect) const override;

    static void bind_members(ClassBinder& b);

protected:
    void _sort_children() override;

private:
    Control* content() const;
    Rect2 bar_rect(bool vertical) const;
    double thickness() const;
    void reposition();

    ScrollMode h_mode_ = SCROLL_MODE_AUTO;
    ScrollMode v_mode_ = SCROLL_MODE_AUTO;
    HScrollBar* h_bar_;
    VScrollBar* v_bar_;
    bool h_visible_ = false;
    bool v_visible_ = false;
    bool repositioning_ = false;
    // Touch dragging.
    bool touch_down_ = false;
    bool touch_dragging_ = false;
    Vector2 touch_start_;
    Vector2 scroll_start_;
    // Pointer dragging of an own bar.
    ScrollBar* bar_grab_ = nullptr;
};
