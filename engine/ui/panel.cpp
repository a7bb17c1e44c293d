/*
 * Draws the "panel" style box over the whole control, or nothing when there is none.
 */
#include "engine/ui/panel.h"

REGISTER_CLASS(Panel);

void Panel::_draw(Renderer& renderer) {
    if (Ref<StyleBox> style = get_theme_stylebox("panel"); style.is_valid())
        style->draw(renderer, Rect2(Vector2(), get_size()));
}
