/*
 * Turns pointer, wheel and arrow-key input into a value within the range and draws a track with a
 * round grabber at that value. Pointer positions go through value_at, and _draw applies the
 * inverse mapping to place the grabber, so the two must change together. A press sets dragging_,
 * and moves count only until the release clears it. While editable is false, input is left
 * unaccepted.
 */
#include "engine/ui/h_slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/pointer_input.h"

REGISTER_CLASS(HSlider);

HSlider::HSlider() { set_focus_mode(FOCUS_ALL); }

Vector2 HSlider::_get_minimum_size() const {
    double g = get_theme_constant("grabber_size");
    return {g * 2, g};
}

// The grabber's centre travels from g / 2 to width - g / 2: with g 16 and width 116, x 58 gives
// (58 - 8) / 100 = 0.5, the middle of the range. The lower bound of 1 on the track avoids dividing
// by zero when the slider is no wider than its grabber.
double HSlider::value_at(double x) const {
    double g = get_theme_constant("grabber_size");
    double track = std::max(1.0, get_size().x - g);
    double r = std::clamp((x - g / 2) / track, 0.0, 1.0);
    return get_min() + (get_max() - get_min()) * r;
}

double HSlider::key_step() const { return get_step() > 0 ? get_step() : (get_max() - get_min()) / 100.0; }

void HSlider::_gui_input(const InputEvent& event) {
    if (!editable) return;
    if (is_pointer_button(event)) {
        if (event.pressed) {
            dragging_ = true;
            // The value jumps to the pointer at once, so a plain click on the track also counts as
            // a drag and sends both signals.
            set_value(value_at(event.position.x));
            emit_signal("drag_started");
        } else if (dragging_) {
            dragging_ = false;
            emit_signal("drag_ended", Array{true});
        }
        accept_event();
        return;
    }
    if (is_pointer_move(event) && dragging_) {
        set_value(value_at(event.position.x));
        accept_event();
        return;
    }
    // Only the wheel depends on scrollable; the arrow keys below work without it.
    if (scrollable && event.type == InputEvent::MOUSE_BUTTON && event.pressed) {
        if (event.button_index == MOUSE_BUTTON_WHEEL_UP)
            set_value(get_value() + key_step());
        else if (event.button_index == MOUSE_BUTTON_WHEEL_DOWN)
            set_value(get_value() - key_step());
        else
            return;
        accept_event();
        return;
    }
    if (event.is_key() && event.pressed) {
        if (event.keycode == SDLK_RIGHT)
            set_value(get_value() + key_step());
        else if (event.keycode == SDLK_LEFT)
            set_value(get_value() - key_step());
        else
            return;
        accept_event();
    }
}

void HSlider::_draw(Renderer& renderer) {
    Vector2 size = get_size();
    double g = get_theme_constant("grabber_size");
    Ref<StyleBox> track = get_theme_stylebox("slider");
    double th = track.is_valid() ? std::max(4.0, track->get_minimum_size().y) : 4.0;
    Rect2 tr(g / 2, std::floor((size.y - th) / 2), std::max(0.0, size.x - g), th);
    if (track.is_valid()) track->draw(renderer, tr);
    double gx = g / 2 + (size.x - g) * get_as_ratio();
    if (Ref<StyleBox> area = get_theme_stylebox("grabber_area"); area.is_valid() && gx > tr.position.x)
        area->draw(renderer, Rect2(tr.position, Vector2(gx - tr.position.x, th)));
    renderer.draw_circle(Vector2(gx, size.y / 2), g / 2, get_theme_color("grabber_color"), true);
}

void HSlider::bind_members(ClassBinder& b) {
    b.property("editable", &HSlider::editable);
    b.property("scrollable", &HSlider::scrollable);
    b.signal("drag_started");
    b.signal("drag_ended");
}
