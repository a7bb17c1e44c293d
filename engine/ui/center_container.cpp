/*
 * Centres every child on its own, so several children overlap; the minimum size is the largest
 * child minimum on each axis.
 */
#include "engine/ui/center_container.h"

#include <algorithm>
#include <cmath>

REGISTER_CLASS(CenterContainer);

Vector2 CenterContainer::_get_minimum_size() const {
    Vector2 m;
    for (Control* c : get_sortable_children()) {
        Vector2 cm = c->get_combined_minimum_size();
        m = Vector2(std::max(m.x, cm.x), std::max(m.y, cm.y));
    }
    return m;
}

void CenterContainer::_sort_children() {
    Vector2 size = get_size();
    for (Control* c : get_sortable_children()) {
        Vector2 m = c->get_combined_minimum_size();
        // A child larger than the container gets a negative position and sticks out equally on
        // both sides.
        Vector2 pos(std::floor((size.x - m.x) / 2), std::floor((size.y - m.y) / 2));
        c->set_rect(Rect2(pos, m));
    }
}
