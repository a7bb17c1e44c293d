/*
 * Maps a range and its page to a grabber rectangle, and pointer movement back to a value. One
 * geometry function serves both drawing and hit testing, so the grabber is pressed where it is
 * seen. Input and drawing can also be called directly by an owner that keeps the bar outside the
 * control tree; such an owner must set the bar's size, because input is measured against it.
 */
#include "engine/ui/scroll_bar.h"

#include <algorithm>

#include "engine/ui/pointer_input.h"

REGISTER_CLASS(ScrollBar);
REGISTER_CLASS(HScrollBar);
REGISTER_CLASS(VScrollBar);

ScrollBar::ScrollBar(bool vertical) : vertical_(vertical) { set_step(0); }

Vector2 ScrollBar::_get_minimum_size() const {
    double t = get_theme_constant("thickness", "ScrollBar");
    return vertical_ ? Vector2(t, t * 2) : Vector2(t * 2, t);
}

Rect2 ScrollBar::grabber_rect_in(const Rect2& rect) const {
    double span = get_max() - get_min();
    double length = vertical_ ? rect.size.y : rect.size.x;
    // With a range of 0 to 400, a page of 100 and a length of 200, the ratio is 0.25 and the
    // grabber 50 long. At value 150 it has covered half of the movable 300, so it starts at (200 -
    // 50) * 0.5 = 75. An empty range fills the track.
    double page_ratio = span > 0 ? std::clamp(get_page() / span, 0.0, 1.0) : 1.0;
    double grab = std::max(std::min(length, 16.0), length * page_ratio);
    double movable = span - get_page();
    double pos_ratio = movable > 0 ? (get_value() - get_min()) / movable : 0.0;
    double at = (length - grab) * std::clamp(pos_ratio, 0.0, 1.0);
    if (vertical_) return {rect.position.x, rect.position.y + at, rect.size.x, grab};
    return {rect.position.x + at, rect.position.y, grab, rect.size.y};
}

Rect2 ScrollBar::get_grabber_rect() const { return grabber_rect_in(Rect2(Vector2(), get_size())); }

bool ScrollBar::handle_input(const InputEvent& event) {
    auto axis = [this](Vector2 p) { return vertical_ ? p.y : p.x; };
    if (is_pointer_button(event)) {
        if (!event.pressed) {
            // A release counts as used only when it ends a drag.
            bool was = dragging_;
            dragging_ = false;
            return was;
        }
        Rect2 g = get_grabber_rect();
        if (g.has_point(event.position)) {
            dragging_ = true;
            drag_from_pos_ = axis(event.position);
            drag_from_value_ = get_value();
        } else {
            double dir = axis(event.position) < axis(g.position) ? -1 : 1;
            set_value(get_value() + dir * std::max(get_page(), 1.0));
        }
        return true;
    }
    if (is_pointer_move(event) && dragging_) {
        double length = vertical_ ? get_size().y : get_size().x;
        double grab = vertical_ ? get_grabber_rect().size.y : get_grabber_rect().size.x;
        double movable = (get_max() - get_min()) - get_page();
        double track = length - grab;
        // Measured from the press, so the grabbed spot stays under the pointer. With the numbers
        // of grabber_rect_in, 10 pixels move the value by 10 * 300 / 150 = 20. A grabber that
        // fills the track leaves no room, and the check avoids dividing by zero.
        if (track > 0) set_value(drag_from_value_ + (axis(event.position) - drag_from_pos_) * movable / track);
        return true;
    }
    if (event.type == InputEvent::MOUSE_BUTTON && event.pressed) {
        double step = custom_step * event.factor;
        if (event.button_index == MOUSE_BUTTON_WHEEL_UP || event.button_index == MOUSE_BUTTON_WHEEL_LEFT)
            set_value(get_value() - step);
        else if (event.button_index == MOUSE_BUTTON_WHEEL_DOWN || event.button_index == MOUSE_BUTTON_WHEEL_RIGHT)
            set_value(get_value() + step);
        else
            return false;
        // The wheel counts as used even when the value is already at its end.
        return true;
    }
    return false;
}

void ScrollBar::_gui_input(const InputEvent& event) {
    if (handle_input(event)) accept_event();
}

void ScrollBar::draw_in(Renderer& renderer, const Rect2& rect) const {
    if (Ref<StyleBox> s = get_theme_stylebox("scroll", "ScrollBar"); s.is_valid()) s->draw(renderer, rect);
    const char* grab = dragging_ ? "grabber_highlight" : "grabber";
    if (Ref<StyleBox> g = get_theme_stylebox(grab, "ScrollBar"); g.is_valid()) g->draw(renderer, grabber_rect_in(rect));
}

void ScrollBar::_draw(Renderer& renderer) { draw_in(renderer, Rect2(Vector2(), get_size())); }
