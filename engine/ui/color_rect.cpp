#include "engine/ui/color_rect.h"

REGISTER_CLASS(ColorRect);

void ColorRect::_draw(Renderer& renderer) {
    if (color.a > 0) renderer.draw_rect(Rect2(Vector2(), get_size()), color);
}

void ColorRect::bind_members(ClassBinder& b) { b.property("color", &ColorRect::color); }
