/*
 * Shows its first sortable child through a view and moves it by the negative values of two scroll
 * bars. Sorting decides which bars are needed, sizes the content and gives the bars their ranges;
 * after that the bar values are the only scroll state, and each change moves the content through
 * reposition. Wheel, finger and bar input all end in setting those values. The bars are owned
 * here, and this class passes them input and draws them itself.
 */
#include "engine/ui/scroll_container.h"

#include <algorithm>

REGISTER_CLASS(ScrollContainer);

ScrollContainer::ScrollContainer() : h_bar_(new HScrollBar()), v_bar_(new VScrollBar()) {
    set_clip_contents(true);
    set_mouse_filter(MOUSE_FILTER_STOP);
    for (ScrollBar* bar : {static_cast<ScrollBar*>(h_bar_), static_cast<ScrollBar*>(v_bar_)}) {
        bar->connect("value_changed", Callable([this](const Array&) { reposition(); }, this));
    }
}

ScrollContainer::~ScrollContainer() {
    delete h_bar_;
    delete v_bar_;
}

// Both the layout and the minimum size depend on the mode, so both are refreshed.
void ScrollContainer::set_horizontal_scroll_mode(ScrollMode m) {
    h_mode_ = m;
    queue_sort();
    update_minimum_size();
}

void ScrollContainer::set_vertical_scroll_mode(ScrollMode m) {
    v_mode_ = m;
    queue_sort();
    update_minimum_size();
}

// Only the first sortable child is scrolled. Returns nullptr when there is none, which callers
// must check.
Control* ScrollContainer::content() const {
    std::vector<Control*> kids = get_sortable_children();
    return kids.empty() ? nullptr : kids.front();
}

double ScrollContainer::thickness() const { return get_theme_constant("thickness", "ScrollBar"); }

Vector2 ScrollContainer::_get_minimum_size() const {
    Vector2 m;
    if (Control* c = content()) {
        Vector2 cm = c->get_combined_minimum_size();
        // An axis that cannot scroll has to fit the whole content. On the other modes the content
        // adds nothing, so the container may be smaller than it.
        if (h_mode_ == SCROLL_MODE_DISABLED) m.x = cm.x;
        if (v_mode_ == SCROLL_MODE_DISABLED) m.y = cm.y;
    }
    // The vertical bar costs width and the horizontal one height, hence the crossed axes.
    if (v_mode_ == SCROLL_MODE_SHOW_ALWAYS) m.x += thickness();
    if (h_mode_ == SCROLL_MODE_SHOW_ALWAYS) m.y += thickness();
    return m;
}

// Each bar stops short of the corner when the other is shown. At 200 x 100 with thickness 10 and
// both visible, the vertical bar is (190, 0, 10, 90) and the horizontal one (0, 90, 190, 10).
// Depends on the flags set by _sort_children.
Rect2 ScrollContainer::bar_rect(bool vertical) const {
    Vector2 s = get_size();
    double t = thickness();
    if (vertical) return {s.x - t, 0, t, s.y - (h_visible_ ? t : 0)};
    return {0, s.y - t, s.x - (v_visible_ ? t : 0), t};
}

// The clip area is the view without the visible bars; ensure_control_visible uses it as well.
bool ScrollContainer::_clips_children(Rect2& out_rect) const {
    Vector2 s = get_size();
    out_rect = Rect2(0, 0, s.x - (v_visible_ ? thickness() : 0), s.y - (h_visible_ ? thickness() : 0));
    return true;
}

void ScrollContainer::_sort_children() {
    Control* c = content();
    Vector2 size = get_size();
    if (!c) {
        h_visible_ = v_visible_ = false;
        return;
    }
    Vector2 cm = c->get_combined_minimum_size();
    double t = thickness();
    // Bars take room from the view; one bar can make the other necessary.
    bool v = v_mode_ == SCROLL_MODE_SHOW_ALWAYS || (v_mode_ == SCROLL_MODE_AUTO && cm.y > size.y);
    // For a 100 x 100 container with thickness 10, content of 95 x 120 needs the vertical bar,
    // which leaves 90 of width and so brings in the horizontal one.
    bool h = h_mode_ == SCROLL_MODE_SHOW_ALWAYS || (h_mode_ == SCROLL_MODE_AUTO && cm.x > size.x - (v ? t : 0));
    // The reverse case: content of 120 x 95 first needs only the horizontal bar, and the remaining
    // height of 90 then calls for the vertical one. No third check is needed, as h is already
    // true.
    if (!v && v_mode_ == SCROLL_MODE_AUTO && h && cm.y > size.y - t) v = true;
    v_visible_ = v;
    h_visible_ = h;
    Vector2 view(std::max(0.0, size.x - (v ? t : 0)), std::max(0.0, size.y - (h ? t : 0)));

    Vector2 csize = cm;
    // Filling content grows to the view but never below its minimum: 80 in a view of 100 becomes
    // 100, while 150 stays 150.
    if (h_mode_ == SCROLL_MODE_DISABLED || (c->get_h_size_flags() & SIZE_FILL)) csize.x = std::max(cm.x, view.x);
    if (v_mode_ == SCROLL_MODE_DISABLED || (c->get_v_size_flags() & SIZE_FILL)) csize.y = std::max(cm.y, view.y);
    // On a disabled axis the content gets exactly the view's size, so the bar's max equals its
    // page.
    if (h_mode_ == SCROLL_MODE_DISABLED) csize.x = view.x;
    if (v_mode_ == SCROLL_MODE_DISABLED) csize.y = view.y;

    // Changing the ranges may change the bar values. The flag keeps reposition from moving the
    // content halfway through; set_rect below applies the final values.
    repositioning_ = true;
    v_bar_->set_max(csize.y);
    v_bar_->set_page(view.y);
    h_bar_->set_max(csize.x);
    h_bar_->set_page(view.x);
    // The bars hit-test against their own size, so it must match the rectangle they are drawn in.
    // Both flags have to be set before bar_rect is asked.
    v_bar_->set_size(Vector2(t, bar_rect(true).size.y));
    h_bar_->set_size(Vector2(bar_rect(false).size.x, t));
    repositioning_ = false;
    c->set_rect(Rect2(Vector2(-h_bar_->get_value(), -v_bar_->get_value()), csize));
}

void ScrollContainer::reposition() {
    if (repositioning_) return;
    if (Control* c = content()) c->set_position(Vector2(-h_bar_->get_value(), -v_bar_->get_value()));
    emit_signal("scroll_changed");
}

void ScrollContainer::ensure_control_visible(Control* control) {
    if (!control || !is_ancestor_of(control)) return;
    // Pending layout is done first, so that the positions read below are current.
    Control::flush_layout();
    Rect2 view;
    _clips_children(view);
    // Maps the control's corners into this container's space, however deeply it is nested.
    Transform2D to_local = get_global_transform().affine_inverse() * control->get_global_transform();
    Vector2 a = to_local.xform(Vector2()), b = to_local.xform(control->get_size());
    if (a.y < 0)
        set_v_scroll(get_v_scroll() + a.y);
    else if (b.y > view.size.y)
        set_v_scroll(get_v_scroll() + std::min(b.y - view.size.y, a.y));
    if (a.x < 0)
        set_h_scroll(get_h_scroll() + a.x);
    else if (b.x > view.size.x)
        set_h_scroll(get_h_scroll() + std::min(b.x - view.size.x, a.x));
}

void ScrollContainer::_gui_input(const InputEvent& event) {
    // The own bars first, when the pointer is on them or dragging them.
    if (event.type == InputEvent::MOUSE_BUTTON || event.type == InputEvent::MOUSE_MOTION ||
        event.type == InputEvent::SCREEN_TOUCH || event.type == InputEvent::SCREEN_DRAG) {
        // A grabbed bar keeps getting events even when the pointer has left its rectangle.
        ScrollBar* bar = bar_grab_;
        if (!bar) {
            if (v_visible_ && bar_rect(true).has_point(event.position))
                bar = v_bar_;
            else if (h_visible_ && bar_rect(false).has_point(event.position))
                bar = h_bar_;
        }
        // Wheel buttons are left to the code below, which respects the scroll modes and the shift
        // key.
        if (bar && (event.type != InputEvent::MOUSE_BUTTON || event.button_index == MOUSE_BUTTON_LEFT)) {
            InputEvent local = event;
            // The bar expects positions relative to its own corner.
            local.position -= bar_rect(bar == v_bar_).position;
            if (bar->handle_input(local)) {
                bool press = (event.type == InputEvent::MOUSE_BUTTON || event.type == InputEvent::SCREEN_TOUCH);
                if (press) bar_grab_ = event.pressed ? bar : nullptr;
                accept_event();
                return;
            }
        }
    }
    if (event.type == InputEvent::MOUSE_BUTTON && event.pressed) {
        bool horizontal = event.button_index == MOUSE_BUTTON_WHEEL_LEFT ||
                          event.button_index == MOUSE_BUTTON_WHEEL_RIGHT || (event.modifiers & KEY_MOD_SHIFT);
        int dir = 0;
        if (event.button_index == MOUSE_BUTTON_WHEEL_UP || event.button_index == MOUSE_BUTTON_WHEEL_LEFT) dir = -1;
        if (event.button_index == MOUSE_BUTTON_WHEEL_DOWN || event.button_index == MOUSE_BUTTON_WHEEL_RIGHT) dir = 1;
        if (dir != 0) {
            ScrollBar* bar = horizontal ? static_cast<ScrollBar*>(h_bar_) : static_cast<ScrollBar*>(v_bar_);
            ScrollMode mode = horizontal ? h_mode_ : v_mode_;
            if (mode == SCROLL_MODE_DISABLED) return;
            double before = bar->get_value();
            bar->set_value(before + dir * bar->custom_step * event.factor);
            // At the end of the range the value does not change and the event stays unaccepted.
            if (bar->get_value() != before) accept_event();
            return;
        }
    }
    // Finger dragging (also made from the mouse by emulation) moves the content.
    if (event.type == InputEvent::SCREEN_TOUCH && event.finger_index == 0) {
        if (event.pressed) {
            touch_down_ = true;
            touch_dragging_ = false;
            touch_start_ = event.position;
            // The drag is measured from this start, not from event to event, so clamping at an end
            // does not build up an offset.
            scroll_start_ = Vector2(get_h_scroll(), get_v_scroll());
        } else {
            if (touch_dragging_) accept_event();
            touch_down_ = touch_dragging_ = false;
        }
        return;
    }
    if (event.type == InputEvent::SCREEN_DRAG && event.finger_index == 0 && touch_down_) {
        Vector2 moved = event.position - touch_start_;
        // Small movements stay a tap. Once past the dead zone the drag goes on, even if the finger
        // returns to its start.
        if (!touch_dragging_ && moved.length() >= DRAG_DEADZONE) touch_dragging_ = true;
        if (touch_dragging_) {
            // The content follows the finger: 30 pixels upward make moved.y -30 and raise the
            // vertical scroll by 30.
            if (h_mode_ != SCROLL_MODE_DISABLED) set_h_scroll(scroll_start_.x - moved.x);
            if (v_mode_ != SCROLL_MODE_DISABLED) set_v_scroll(scroll_start_.y - moved.y);
            accept_event();
        }
    }
}

void ScrollContainer::_draw(Renderer& renderer) {
    if (Ref<StyleBox> bg = get_theme_stylebox("panel"); bg.is_valid()) bg->draw(renderer, Rect2(Vector2(), get_size()));
    if (v_visible_ && v_mode_ != SCROLL_MODE_SHOW_NEVER) v_bar_->draw_in(renderer, bar_rect(true));
    if (h_visible_ && h_mode_ != SCROLL_MODE_SHOW_NEVER) h_bar_->draw_in(renderer, bar_rect(false));
}

void ScrollContainer::bind_members(ClassBinder& b) {
    b.property("scroll_vertical", &ScrollContainer::get_v_scroll, &ScrollContainer::set_v_scroll, PROPERTY_NONE);
    b.property("scroll_horizontal", &ScrollContainer::get_h_scroll, &ScrollContainer::set_h_scroll, PROPERTY_NONE);
    b.signal("scroll_changed");
}
