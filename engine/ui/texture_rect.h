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

    Vector2 _get_minimum_size() const override;
    void _draw(Renderer& renderer) override;

    static void bind_members(ClassBinder& b);

private:
    Ref<Texture> texture_;
    ExpandMode expand_mode_ = EXPAND_KEEP_SIZE;
};
