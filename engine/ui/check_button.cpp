/*
 * Draws an on/off switch in the right inset that Button keeps free, after the normal button
 * drawing.
 */
#include "engine/ui/check_button.h"

#include <cmath>

REGISTER_CLASS(CheckButton);

CheckButton::CheckButton() {
    set_toggle_mode(true);
    set_text_alignment(HORIZONTAL_ALIGNMENT_LEFT);
}

double CheckButton::content_right_inset() const {
    // The track is twice as wide as high: a check_size of 16 and a separation of 4 reserve 36.
    return get_theme_constant("check_size") * 2 + get_theme_constant("h_separation");
}

void CheckButton::_draw(Renderer& renderer) {
    Button::_draw(renderer);
    Ref<StyleBox> normal = get_theme_stylebox("normal");
    Rect2 area = normal.is_valid() ? normal->content_rect(Rect2(Vector2(), get_size())) : Rect2(Vector2(), get_size());
    double s = get_theme_constant("check_size");
    Rect2 track(area.end().x - 2 * s, area.position.y + std::floor((area.size.y - s) / 2), 2 * s, s);
    Color on = get_theme_color("check_color");
    Color off(0.35, 0.37, 0.42);
    renderer.draw_rect(track, is_pressed() ? on : off, true);
    // The knob's centre stays half a height from the track's end. For a track from 100 to 132, off
    // is 108 and on is 124.
    double knob_x = is_pressed() ? track.end().x - s / 2 : track.position.x + s / 2;
    renderer.draw_circle(Vector2(knob_x, track.center().y), s / 2 - 2, Color(0.95, 0.95, 0.95), true);
}
