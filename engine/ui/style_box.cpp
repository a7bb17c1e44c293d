/*
 * Works out the space a style keeps around its content. Sizes go through get_margin, so a subclass
 * changes the layout by overriding default_margin.
 */
#include "engine/ui/style_box.h"

REGISTER_CLASS(StyleBox);

double StyleBox::get_margin(Side side) const {
    return content_margin_[side] >= 0 ? content_margin_[side] : default_margin(side);
}

void StyleBox::set_content_margin_all(double value) {
    for (double& m : content_margin_) m = value;
}

Vector2 StyleBox::get_minimum_size() const {
    return {get_margin(SIDE_LEFT) + get_margin(SIDE_RIGHT), get_margin(SIDE_TOP) + get_margin(SIDE_BOTTOM)};
}

Rect2 StyleBox::content_rect(const Rect2& rect) const {
    double l = get_margin(SIDE_LEFT), t = get_margin(SIDE_TOP);
    Vector2 size = rect.size - get_minimum_size();
    // Margins of 8 on both sides of a 10 wide rectangle would give -6; the width becomes 0
    // instead.
    if (size.x < 0) size.x = 0;
    if (size.y < 0) size.y = 0;
    return {rect.position + Vector2(l, t), size};
}

void StyleBox::bind_members(ClassBinder& b) {
    // Names follow the order of Side, since the index becomes the side.
    const char* names[4] = {"content_margin_left", "content_margin_top", "content_margin_right",
                            "content_margin_bottom"};
    for (int i = 0; i < 4; ++i) {
        b.property(names[i], &StyleBox::get_content_margin, &StyleBox::set_content_margin, Side(i));
    }
}
