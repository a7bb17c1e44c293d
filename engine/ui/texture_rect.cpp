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

void TextureRect::_draw(Renderer& renderer) {
    if (texture_.is_null()) return;
    Vector2 size = get_size();
    Vector2 ts = texture_->get_size();
    Color mod(1, 1, 1, 1);
    switch (stretch_mode) {
        case STRETCH_SCALE:
            renderer.draw_texture_rect(texture_, Rect2(Vector2(), size), mod, flip_h, flip_v);
            break;
        case STRETCH_TILE: {
            if (ts.x <= 0 || ts.y <= 0) break;
            renderer.push_clip_rect(Rect2(Vector2(), size));
            for (double y = 0; y < size.y; y += ts.y)
                for (double x = 0; x < size.x; x += ts.x)
                    renderer.draw_texture_rect(texture_, Rect2(x, y, ts.x, ts.y), mod, flip_h, flip_v);
            renderer.pop_clip_rect();
            break;
        }
        case STRETCH_KEEP:
            renderer.draw_texture_rect(texture_, Rect2(Vector2(), ts), mod, flip_h, flip_v);
            break;
        case STRETCH_KEEP_CENTERED:
            renderer.draw_texture_rect(texture_, Rect2(((size - ts) / 2).x, ((size - ts) / 2).y, ts.x, ts.y), mod,
                                       flip_h, flip_v);
            break;
        case STRETCH_KEEP_ASPECT:
        case STRETCH_KEEP_ASPECT_CENTERED: {
            double s = std::min(size.x / std::max(ts.x, 1.0), size.y / std::max(ts.y, 1.0));
            Vector2 ds = ts * s;
            Vector2 at = stretch_mode == STRETCH_KEEP_ASPECT_CENTERED ? (size - ds) / 2 : Vector2();
            renderer.draw_texture_rect(texture_, Rect2(at, ds), mod, flip_h, flip_v);
            break;
        }
        case STRETCH_KEEP_ASPECT_COVERED: {
            double s = std::max(size.x / std::max(ts.x, 1.0), size.y / std::max(ts.y, 1.0));
            // The part of the picture that covers the rectangle at that scale.
            Vector2 src_size = size / s;
            Rect2 src((ts - src_size) / 2, src_size);
            renderer.draw_texture_rect_region(texture_, Rect2(Vector2(), size), src, mod, flip_h, flip_v);
            break;
        }
    }
}

void TextureRect::bind_members(ClassBinder& b) {
    b.property("texture", &TextureRect::get_texture, &TextureRect::set_texture, PROPERTY_NONE);
    b.property("stretch_mode", &TextureRect::stretch_mode);
    b.property("flip_h", &TextureRect::flip_h);
    b.property("flip_v", &TextureRect::flip_v);
}
