/*
 * Gives its children one shared rectangle, the container's own size less the theme's four margins.
 */
#include "engine/ui/margin_container.h"

#include <algorithm>

REGISTER_CLASS(MarginContainer);

// Children overlap, so the largest counts per axis, not the sum: 50x20 and 30x40 with margins of 5
// need 60x50.
Vector2 MarginContainer::_get_minimum_size() const {
    Vector2 m;
    for (Control* c : get_sortable_children()) {
        Vector2 cm = c->get_combined_minimum_size();
        m = Vector2(std::max(m.x, cm.x), std::max(m.y, cm.y));
    }
    m.x += get_theme_constant("margin_left") + get_theme_constant("margin_right");
    m.y += get_theme_constant("margin_top") + get_theme_constant("margin_bottom");
    return m;
}

void MarginContainer::_sort_children() {
    double l = get_theme_constant("margin_left"), t = get_theme_constant("margin_top");
    double r = get_theme_constant("margin_right"), b = get_theme_constant("margin_bottom");
    Vector2 size = get_size();
    // Margins wider than the container leave a size of 0, never a negative one.
    Rect2 area(l, t, std::max(0.0, size.x - l - r), std::max(0.0, size.y - t - b));
    for (Control* c : get_sortable_children()) fit_child_in_rect(c, area);
}
