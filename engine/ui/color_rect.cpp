/*
 * Fills the control's whole rectangle with one colour, and draws nothing at all when the colour is
 * fully transparent.
 */
#include "engine/ui/color_rect.h"

REGISTER_CLASS(ColorRect);

void ColorRect::_draw(Renderer& renderer) {
    if (color.a > 0) renderer.draw_rect(Rect2(Vector2(), get_size()), color);
}

void ColorRect::bind_members(ClassBinder& b) { b.property("color", &ColorRect::color); }

void ColorRect::_copy_state_from(const Node& source) {
    Control::_copy_state_from(source);
    color = static_cast<const ColorRect&>(source).color;
}
