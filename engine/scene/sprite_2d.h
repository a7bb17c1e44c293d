// A picture placed in the world: a texture, optionally one cell of a sprite sheet or a region,
// centred on the node or drawn from its top-left corner, flippable.
#pragma once

#include "engine/scene/node_2d.h"

class Sprite2D : public Node2D {
    OBJ_CLASS(Sprite2D, Node2D)

public:
    const Ref<Texture>& get_texture() const { return texture_; }
    // Emits "texture_changed".
    void set_texture(const Ref<Texture>& texture);
    // Loads through the texture cache ("res://..." or a file path).
    void set_texture_path(const String& path);
    // A texture, or a picture path to load.
    void set_texture_source(const Variant& source);

    bool is_centered() const { return centered_; }
    void set_centered(bool c) { centered_ = c; }
    Vector2 get_offset() const { return offset_; }
    void set_offset(Vector2 o) { offset_ = o; }
    bool is_flipped_h() const { return flip_h_; }
    void set_flip_h(bool f) { flip_h_ = f; }
    bool is_flipped_v() const { return flip_v_; }
    void set_flip_v(bool f) { flip_v_ = f; }

    // Sprite sheet: hframes x vframes cells, frame counted row by row.
    int get_hframes() const { return hframes_; }
    void set_hframes(int n) { hframes_ = n < 1 ? 1 : n; }
    int get_vframes() const { return vframes_; }
    void set_vframes(int n) { vframes_ = n < 1 ? 1 : n; }
    int get_frame() const { return frame_; }
    // Emits "frame_changed"; out-of-range frames are refused with an error.
    void set_frame(int frame);

    bool is_region_enabled() const { return region_enabled_; }
    void set_region_enabled(bool on) { region_enabled_ = on; }
    Rect2 get_region_rect() const { return region_rect_; }
    void set_region_rect(const Rect2& r) { region_rect_ = r; }

    // The drawn rectangle in local coordinates.
    Rect2 get_rect() const;

    void _draw(Renderer& r) override;

    static void bind_members(ClassBinder& b);

private:
    Rect2 source_rect() const;

    Ref<Texture> texture_;
    bool centered_ = true;
    Vector2 offset_;
    bool flip_h_ = false;
    bool flip_v_ = false;
    int hframes_ = 1;
    int vframes_ = 1;
    int frame_ = 0;
    bool region_enabled_ = false;
    Rect2 region_rect_;
};
