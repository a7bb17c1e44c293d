/*
 * Draws a texture, or one cell of it, in the node's local space. source_rect() picks the part of
 * the texture and get_rect() derives place and size from it, so the two agree when _draw() passes
 * both on. Setters that change the texture or the frame ask for a redraw, then emit their signal.
 */
#include "engine/scene/sprite_2d.h"

#include "engine/core/print.h"

REGISTER_CLASS(Sprite2D);

void Sprite2D::bind_members(ClassBinder& b) {
    // Bound to the setter that also takes a path, so a string can be assigned as the texture.
    b.property("texture", &Sprite2D::get_texture, &Sprite2D::set_texture_source, PROPERTY_NONE);
    b.property("centered", &Sprite2D::centered_);
    b.property("offset", &Sprite2D::offset_);
    b.property("flip_h", &Sprite2D::flip_h_);
    b.property("flip_v", &Sprite2D::flip_v_);
    b.property("hframes", &Sprite2D::get_hframes, &Sprite2D::set_hframes, PROPERTY_NONE);
    b.property("vframes", &Sprite2D::get_vframes, &Sprite2D::set_vframes, PROPERTY_NONE);
    b.property("frame", &Sprite2D::get_frame, &Sprite2D::set_frame, PROPERTY_NONE);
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
    // An empty path clears the texture.
    set_texture(path.empty() ? Ref<Texture>() : TextureCache::load(path));
}

void Sprite2D::set_texture_source(const Variant& source) {
    if (source.is_string())
        set_texture_path(source.as_string());
    else
        set_texture(Ref<Texture>(source));
}

void Sprite2D::set_frame(int frame) {
    // Checked against the present cell counts, so set hframes and vframes first: with the default
    // single cell only frame 0 is accepted.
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
    // The setters keep both counts at 1 or more, so this never divides by zero. With a region
    // enabled, the region is what gets split into cells.
    Vector2 cell(base.size.x / hframes_, base.size.y / vframes_);
    // On a 128x64 texture with 4x2 cells, frame 5 is column 1, row 1: the 32x32 cell at (32, 32).
    return Rect2(base.position + Vector2(cell.x * (frame_ % hframes_), cell.y * (frame_ / hframes_)), cell);
}

Rect2 Sprite2D::get_rect() const {
    if (!texture_) return Rect2();
    Vector2 size = source_rect().size;
    // A centred 32x32 cell with offset (4, 0) starts at (-12, -16).
    Vector2 pos = offset_ - (centered_ ? size * 0.5 : Vector2());
    return Rect2(pos, size);
}

void Sprite2D::_draw(Renderer& r) {
    if (!texture_) return;
    r.draw_texture_rect_region(texture_, get_rect(), source_rect(), Color(1, 1, 1, 1), flip_h_, flip_v_);
}
