// A button made of pictures: one per state (normal, pressed, hover, disabled, focused), drawn
// at their size or stretched to the button.
#pragma once

#include "engine/render/texture.h"
#include "engine/ui/base_button.h"

class TextureButton : public BaseButton {
    OBJ_CLASS(TextureButton, BaseButton)

public:
    enum StretchMode {
        STRETCH_SCALE,
        STRETCH_KEEP,
        STRETCH_KEEP_CENTERED,
        STRETCH_KEEP_ASPECT,
        STRETCH_KEEP_ASPECT_CENTERED
    };

    Ref<Texture> texture_normal;
    Ref<Texture> texture_pressed;
    Ref<Texture> texture_hover;
    Ref<Texture> texture_disabled;
    Ref<Texture> texture_focused;

    void set_texture_normal(const Ref<Texture>& t) {
        texture_normal = t;
        update_minimum_size();
    }
    // The minimum size ignores the pictures' size when set.
    bool ignore_texture_size = false;
    StretchMode stretch_mode = STRETCH_SCALE;
    bool flip_h = false;
    bool flip_v = false;

    Vector2 _get_minimum_size() const override;
    void _draw(Renderer& renderer) override;

    static void bind_members(ClassBinder& b);
};
