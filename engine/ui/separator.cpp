/*
 * Draws a one-pixel line through the middle of the control and asks for the theme's room only
 * across that line, so its length comes from the layout.
 */
#include "engine/ui/separator.h"

#include <cmath>

REGISTER_CLASS(Separator);
REGISTER_CLASS(HSeparator);
REGISTER_CLASS(VSeparator);

Vector2 Separator::_get_minimum_size() const {
    double room = get_theme_constant("separation", "Separator");
    return vertical_ ? Vector2(room, 0) : Vector2(0, room);
}

void Separator::_draw(Renderer& renderer) {
    Vector2 s = get_size();
    Color c = get_theme_color("color", "Separator");
    if (vertical_)
        renderer.draw_rect(Rect2(std::floor(s.x / 2), 0, 1, s.y), c);
    else
        renderer.draw_rect(Rect2(0, std::floor(s.y / 2), s.x, 1), c);
}
