/*
 * Lays its children on top of each other in one shared area, the control's rectangle less the
 * style box's margins, and draws that style box behind them. Without a style box the margins are
 * zero.
 */
#include "engine/ui/panel_container.h"

#include <algorithm>

REGISTER_CLASS(PanelContainer);

PanelContainer::PanelContainer() { set_mouse_filter(MOUSE_FILTER_STOP); }

Vector2 PanelContainer::_get_minimum_size() const {
    Vector2 m;
    for (Control* c : get_sortable_children()) {
        Vector2 cm = c->get_combined_minimum_size();
        // Width and height are taken separately: children of 50 by 20 and 30 by 40 need 50 by 40.
        m = Vector2(std::max(m.x, cm.x), std::max(m.y, cm.y));
    }
    if (Ref<StyleBox> style = get_theme_stylebox("panel"); style.is_valid()) m += style->get_minimum_size();
    return m;
}

void PanelContainer::_sort_children() {
    Rect2 area(Vector2(), get_size());
    if (Ref<StyleBox> style = get_theme_stylebox("panel"); style.is_valid()) area = style->content_rect(area);
    for (Control* c : get_sortable_children()) fit_child_in_rect(c, area);
}

void PanelContainer::_draw(Renderer& renderer) {
    if (Ref<StyleBox> style = get_theme_stylebox("panel"); style.is_valid())
        style->draw(renderer, Rect2(Vector2(), get_size()));
}
