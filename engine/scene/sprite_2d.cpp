#include "engine/scene/sprite_2d.h"

#include "engine/core/print.h"

REGISTER_CLASS(Sprite2D);

void Sprite2D::bind_members(ClassBinder& b) {
    b.property_fn("texture", Variant::OBJECT, [](const Object* o) { return Variant(static_cast<const Sprite2D*>(o)->texture_); },
                  [](Object* o, const Variant& v) {
                      auto* s = static_cast<Sprite2D*>(o);
                      if (v.is_string()) s->set_texture_path(v.as_string());
                      else s->set_texture(Ref<Texture>(v));
                  });
    b.property("centered", &Sprite2D::centered_);
    b.property("offset", &Sprite2D::offset_);
    b.property("flip_h", &Sprite2D::flip_h_);
    b.property("flip_v", &Sprite2D::flip_v_);
    b.property_fn("hframes", Variant::INT, [](const Object* o) { return Variant(int64_t(static_cast<const Sprite2D*>(o)->hframes_)); },
                  [](Object* o, const Variant& v) { static_cast<Sprite2D*>(o)->set_hframes(int(v.to_int())); });
    b.property_fn("vframes", Variant::INT, [](const Object* o) { return Variant(int64_t(static_cast<const Sprite2D*>(o)->vframes_)); },
                  [](Object* o, const Variant& v) { static_cast<Sprite2D*>(o)->set_vframes(int(v.to_int())); });
    b.property_fn("frame", Variant::INT, [](const Object* o) { return Variant(int64_t(static_cast<const Sprite2D*>(o)->frame_)); },
                  [](Object* o, const Variant& v) { static_cast<Sprite2D*>(o)->set_frame(int(v.to_int())); });
    b.property("region_enabled", &Sprite2D::region_enabled_);
    b.property("region_rect", &Sprite2D::region_rect_);
    b.method("get_rect", &Sprite2D::get_rect);
    b.signal("texture_changed");
    b.signal("frame_changed");
}

void Sprite2D::set_texture(const Ref<Texture>& texture) {
    if (texture == texture_) return;
    texture_ = texture;
    queue_redraw();
    emit_signal("texture_changed");
}

void Sprite2D::set_texture_path(const String& path) {
    set_texture(path.empty() ? Ref<Texture>() : TextureCache::load(path));
}

void Sprite2D::set_frame(int frame) {
    if (frame < 0 || frame >= hframes_ * vframes_) {
        print_error(format("[Sprite2D] frame %d out of range 0..%d", frame, hframes_ * vframes_ - 1));
        return;
    }
    if (frame == frame_) return;
    frame_ = frame;
    queue_redraw();
    emit_signal("frame_changed");
}

Rect2 Sprite2D::source_rect() const {
    Rect2 base = region_enabled_ ? region_rect_ : Rect2({}, texture_ ? texture_->get_size() : Vector2());
    Vector2 cell(base.size.x / hframes_, base.size.y / vframes_);
    return Rect2(base.position + Vector2(cell.x * (frame_ % hframes_), cell.y * (frame_ / hframes_)), cell);
}

Rect2 Sprite2D::get_rect() const {
    if (!texture_) return Rect2();
    Vector2 size = source_rect().size;
    Vector2 pos = offset_ - (centered_ ? size * 0.5 : Vector2());
    return Rect2(pos, size);
}

void Sprite2D::_draw(Renderer& r) {
    if (!texture_) return;
    r.draw_texture_rect_region(texture_, get_rect(), source_rect(), Color(1, 1, 1, 1), flip_h_, flip_v_);
}
