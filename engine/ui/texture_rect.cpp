/*
 * Shows one texture inside a control, placed and scaled by stretch_mode. _draw works out a
 * destination rectangle, and for the covering mode a source region, then hands them to
 * draw_picture, which adds the outline and the mask; the tiled mode draws its copies directly. The
 * texture and the expand mode also decide the minimum size, so their setters ask for it to be
 * recomputed.
 */
#include "engine/ui/texture_rect.h"

#include <algorithm>
#include <cmath>

REGISTER_CLASS(TextureRect);

TextureRect::TextureRect() { set_mouse_filter(MOUSE_FILTER_PASS); }

void TextureRect::set_texture(const Ref<Texture>& t) {
    texture_ = t;
    update_minimum_size();
}

void TextureRect::set_expand_mode(ExpandMode m) {
    expand_mode_ = m;
    update_minimum_size();
}

Vector2 TextureRect::_get_minimum_size() const {
    if (texture_.is_null() || expand_mode_ == EXPAND_IGNORE_SIZE) return {};
    return texture_->get_size();
}

// Needs a valid texture_, which _draw checks first. A null src means the whole picture; otherwise
// the outline, mask and picture are all cut to the same region so that they line up.
void TextureRect::draw_picture(Renderer& renderer, const Rect2& dest, const Rect2* src) {
    const Color mod(1, 1, 1, 1);
    auto blit = [&](const Ref<Texture>& t, const Rect2& d) {
        if (src)
            renderer.draw_texture_rect_region(t, d, *src, mod, flip_h, flip_v);
        else
            renderer.draw_texture_rect(t, d, mod, flip_h, flip_v);
    };
    // The outline goes first so that the picture covers its inner part. A width of 2 shifts the
    // shape by 2 along each axis, diagonals included.
    if (outline_width > 0.0) {
        if (Ref<Texture> shape = texture_->silhouette(outline_color); shape.is_valid()) {
            // The shape pushed out in eight directions forms the outline behind the picture.
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if (dx != 0 || dy != 0)
                        blit(shape, Rect2(dest.position + Vector2(dx, dy) * outline_width, dest.size));
        } else {
            // Without a silhouette, the outline follows the destination rectangle instead of the
            // shape.
            renderer.draw_rect(dest, outline_color, false, outline_width);
        }
    }
    if (masked) {
        if (Ref<Texture> shape = texture_->silhouette(mask_color); shape.is_valid()) {
            blit(shape, dest);
        } else if (src) {
            renderer.draw_texture_rect_region(texture_, dest, *src, mask_color, flip_h, flip_v);
        } else {
            renderer.draw_texture_rect(texture_, dest, mask_color, flip_h, flip_v);
        }
        // Leaving here keeps the unmasked picture from being drawn over the mask; the outline
        // above is already down.
        return;
    }
    blit(texture_, dest);
}

void TextureRect::_draw(Renderer& renderer) {
    if (texture_.is_null()) return;
    Vector2 size = get_size();
    Vector2 ts = texture_->get_size();
    Color mod(1, 1, 1, 1);
    switch (stretch_mode) {
        case STRETCH_SCALE:
            draw_picture(renderer, Rect2(Vector2(), size), nullptr);
            break;
        case STRETCH_TILE: {
            // A tile size of zero would never advance the loops below.
            if (ts.x <= 0 || ts.y <= 0) break;
            // The last row and column may overrun: tiles 64 wide in a control 150 wide start at 0,
            // 64 and 128, and the third is clipped at 150.
            renderer.push_clip_rect(Rect2(Vector2(), size));
            for (double y = 0; y < size.y; y += ts.y)
                for (double x = 0; x < size.x; x += ts.x)
                    renderer.draw_texture_rect(texture_, Rect2(x, y, ts.x, ts.y), mod, flip_h, flip_v);
            renderer.pop_clip_rect();
            break;
        }
        case STRETCH_KEEP:
            draw_picture(renderer, Rect2(Vector2(), ts), nullptr);
            break;
        case STRETCH_KEEP_CENTERED:
            draw_picture(renderer, Rect2(((size - ts) / 2).x, ((size - ts) / 2).y, ts.x, ts.y), nullptr);
            break;
        case STRETCH_KEEP_ASPECT:
        case STRETCH_KEEP_ASPECT_CENTERED: {
            // The smaller ratio makes both sides fit: a 50 by 50 picture in a 200 by 100 control
            // gets min(4, 2) = 2, so it is drawn 100 by 100, at x = 50 when centred. The floor of
            // 1.0 avoids dividing by a zero texture size.
            double s = std::min(size.x / std::max(ts.x, 1.0), size.y / std::max(ts.y, 1.0));
            Vector2 ds = ts * s;
            Vector2 at = stretch_mode == STRETCH_KEEP_ASPECT_CENTERED ? (size - ds) / 2 : Vector2();
            draw_picture(renderer, Rect2(at, ds), nullptr);
            break;
        }
        case STRETCH_KEEP_ASPECT_COVERED: {
            // The larger ratio leaves no gap. For the same 50 by 50 picture in 200 by 100 it is 4,
            // so the source region is 50 by 25, starting at (0, 12.5), and fills the control.
            double s = std::max(size.x / std::max(ts.x, 1.0), size.y / std::max(ts.y, 1.0));
            // The part of the picture that covers the rectangle at that scale.
            Vector2 src_size = size / s;
            Rect2 src((ts - src_size) / 2, src_size);
            draw_picture(renderer, Rect2(Vector2(), size), &src);
            break;
        }
    }
}

void TextureRect::bind_members(ClassBinder& b) {
    b.property("texture", &TextureRect::get_texture, &TextureRect::set_texture, PROPERTY_NONE);
    b.property("stretch_mode", &TextureRect::stretch_mode);
    b.property("flip_h", &TextureRect::flip_h);
    b.property("flip_v", &TextureRect::flip_v);
    b.property("outline_color", &TextureRect::outline_color);
    b.property("outline_width", &TextureRect::outline_width);
    b.property("masked", &TextureRect::masked);
    b.property("mask_color", &TextureRect::mask_color);
}

// The cast relies on source being a TextureRect. Fields are assigned directly, not through the
// setters, so no minimum size update is requested here; a new field has to be added to this list
// to be copied.
void TextureRect::_copy_state_from(const Node& source) {
    Control::_copy_state_from(source);
    const auto& s = static_cast<const TextureRect&>(source);
    texture_ = s.texture_;
    expand_mode_ = s.expand_mode_;
    stretch_mode = s.stretch_mode;
    flip_h = s.flip_h;
    flip_v = s.flip_v;
    outline_color = s.outline_color;
    outline_width = s.outline_width;
    masked = s.masked;
    mask_color = s.mask_color;
}
