/*
 * Paints a box from a texture cut into nine parts. The texture arrives as an object or as a path
 * that set_texture_source loads; draw() then grows the control's rectangle by the expand margins
 * and hands it to the renderer with the texture margins that mark off the borders.
 */
#include "engine/ui/style_box_texture.h"

REGISTER_CLASS(StyleBoxTexture);

void StyleBoxTexture::set_texture_source(const Variant& source) {
    if (source.is_string())
        texture = source.as_string().empty() ? Ref<Texture>() : TextureCache::load(source.as_string());
    else
        texture = Ref<Texture>(source);
}

void StyleBoxTexture::set_texture_margin_all(double v) {
    for (int s = 0; s < 4; ++s) set_texture_margin(Side(s), v);
}

void StyleBoxTexture::draw(Renderer& renderer, const Rect2& rect) const {
    if (texture.is_null()) return;
    Rect2 r(rect.position.x - expand_margin_[SIDE_LEFT], rect.position.y - expand_margin_[SIDE_TOP],
            rect.size.x + expand_margin_[SIDE_LEFT] + expand_margin_[SIDE_RIGHT],
            rect.size.y + expand_margin_[SIDE_TOP] + expand_margin_[SIDE_BOTTOM]);
    // Texture margins are cut to whole pixels, 4.7 becoming 4. Expand margins change only where
    // the picture lands, not how it is divided.
    renderer.draw_nine_patch(texture, r, region_rect, int(texture_margin_[SIDE_LEFT]), int(texture_margin_[SIDE_TOP]),
                             int(texture_margin_[SIDE_RIGHT]), int(texture_margin_[SIDE_BOTTOM]), modulate_color,
                             draw_center);
}

void StyleBoxTexture::bind_members(ClassBinder& b) {
    // A picture, or its path in a record.
    b.property("texture", &StyleBoxTexture::get_texture, &StyleBoxTexture::set_texture_source);
    b.property("region_rect", &StyleBoxTexture::region_rect);
    b.property("modulate_color", &StyleBoxTexture::modulate_color);
    b.property("draw_center", &StyleBoxTexture::draw_center);
    // Must stay in Side order, since the index is passed on as the side.
    const char* sides[4] = {"left", "top", "right", "bottom"};
    for (int i = 0; i < 4; ++i) {
        b.property(String("texture_margin_") + sides[i], &StyleBoxTexture::get_texture_margin,
                   &StyleBoxTexture::set_texture_margin, Side(i));
        b.property(String("expand_margin_") + sides[i], &StyleBoxTexture::get_expand_margin,
                   &StyleBoxTexture::set_expand_margin, Side(i));
    }
}
