// A picture in the interface, stretched, tiled, kept at its size or fitted by aspect ratio.
#pragma once

#include "engine/render/texture.h"
#include "engine/ui/control.h"

class TextureRect : public Control {
    OBJ_CLASS(TextureRect, Control)

public:
    enum StretchMode {
        STRETCH_SCALE,                 // fills the rectangle
        STRETCH_TILE,                  // repeats at its size
        STRETCH_KEEP,                  // its size, top-left
        STRETCH_KEEP_CENTERED,         // its size, centred
        STRETCH_KEEP_ASPECT,           // fitted inside, top-left
        STRETCH_KEEP_ASPECT_CENTERED,  // fitted inside, centred
        STRETCH_KEEP_ASPECT_COVERED,   // covering the rectangle, centred and cut
    };
    enum ExpandMode { EXPAND_KEEP_SIZE, EXPAND_IGNORE_SIZE };

    TextureRect();

    const Ref<Texture>& get_texture() const { return texture_; }
    void set_texture(const Ref<Texture>& t);
    StretchMode stretch_mode = STRETCH_SCALE;
    ExpandMode get_expand_mode() const { return expand_mode_; }
    void set_expand_mode(ExpandMode m);
    bool flip_h = false;
    bool flip_v = false;
    // An outline around the picture's shape; none while the width is 0.
    Color outline_color{1, 0.8, 0, 1};
    double outline_width = 0.0;
    // Masked: the picture drawn as its shape in mask_color, hiding its detail.
    bool masked = false;
    Color mask_color{0.35, 0.3, 0.28, 1};

    Vector2 _get_minimum_size() const override;
    void _draw(Renderer& renderer) override;

    static void bind_members(ClassBinder& b);

protected:
    void _copy_state_from(const Node& source) override;

private:
    void draw_picture(Renderer& renderer, const Rect2& dest, const Rect2* src);
    Ref<Texture> texture_;
    ExpandMode expand_mode_ = EXPAND_KEEP_SIZE;
};
