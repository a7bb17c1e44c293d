/*
 * Draws a check mark in the left inset that Button keeps free, on top of the normal button
 * drawing.
 */
#include "engine/ui/check_box.h"

#include <cmath>

REGISTER_CLASS(CheckBox);

CheckBox::CheckBox() {
    set_toggle_mode(true);
    set_text_alignment(HORIZONTAL_ALIGNMENT_LEFT);
}

// Button counts this both when measuring and when placing the content, so the text starts one
// separation after the mark.
double CheckBox::content_left_inset() const {
    return get_theme_constant("check_size") + get_theme_constant("h_separation");
}

void CheckBox::_draw(Renderer& renderer) {
    Button::_draw(renderer);
    Ref<StyleBox> normal = get_theme_stylebox("normal");
    // This must be the same content area that Button::_draw uses, or mark and text would drift
    // apart.
    Rect2 area = normal.is_valid() ? normal->content_rect(Rect2(Vector2(), get_size())) : Rect2(Vector2(), get_size());
    double s = get_theme_constant("check_size");
    Rect2 box(area.position.x, area.position.y + std::floor((area.size.y - s) / 2), s, s);
    Color edge = is_disabled() ? Color(0.5, 0.5, 0.5) : get_theme_color("font_color");
    Color mark = get_theme_color("check_color");
    if (get_button_group().is_valid()) {
        Vector2 c = box.center();
        renderer.draw_circle(c, s / 2, edge, false, 1.5);
        // With a check_size of 16 the ring has radius 8 and the dot 4.
        if (is_pressed()) renderer.draw_circle(c, s / 2 - 4, mark, true);
    } else {
        renderer.draw_rect(box, edge, false, 1.5);
        if (is_pressed()) renderer.draw_rect(box.grow(-4), mark, true);
    }
}
