/*
 * Passes the texture, region and four margins to the renderer's nine-patch call, and asks for
 * enough room that the corners never overlap.
 */
#include "engine/ui/nine_patch_rect.h"

REGISTER_CLASS(NinePatchRect);

NinePatchRect::NinePatchRect() { set_mouse_filter(MOUSE_FILTER_IGNORE); }

void NinePatchRect::set_patch_margin(Side side, int value) {
    // Negative margins become 0, so the minimum size cannot go below zero.
    margin_[side] = value < 0 ? 0 : value;
    update_minimum_size();
}

Vector2 NinePatchRect::_get_minimum_size() const {
    return {double(margin_[SIDE_LEFT] + margin_[SIDE_RIGHT]), double(margin_[SIDE_TOP] + margin_[SIDE_BOTTOM])};
}

void NinePatchRect::_draw(Renderer& renderer) {
    if (texture_.is_null()) return;
    renderer.draw_nine_patch(texture_, Rect2(Vector2(), get_size()), region_rect, margin_[SIDE_LEFT], margin_[SIDE_TOP],
                             margin_[SIDE_RIGHT], margin_[SIDE_BOTTOM], Color(1, 1, 1, 1), draw_center);
}

void NinePatchRect::bind_members(ClassBinder& b) {
    b.property("region_rect", &NinePatchRect::region_rect);
    b.property("draw_center", &NinePatchRect::draw_center);
    // The order must follow the Side values 0 to 3, because the loop index becomes the side handed
    // to the shared getter and setter.
    const char* names[4] = {"patch_margin_left", "patch_margin_top", "patch_margin_right", "patch_margin_bottom"};
    for (int i = 0; i < 4; ++i)
        b.property(names[i], &NinePatchRect::get_patch_margin, &NinePatchRect::set_patch_margin, Side(i));
}
