// A picture stretched as a nine-patch: its corners keep their size, its edges and centre
// stretch to the rectangle. Panels and bubbles made from art use it.
#pragma once

#include "engine/render/texture.h"
#include "engine/ui/control.h"

class NinePatchRect : public Control {
    OBJ_CLASS(NinePatchRect, Control)

public:
    NinePatchRect();

    const Ref<Texture>& get_texture() const { return texture_; }
    void set_texture(const Ref<Texture>& t) {
        texture_ = t;
        update_minimum_size();
    }
    // The part of the picture used; empty = all of it.
    Rect2 region_rect;
    void set_patch_margin(Side side, int value);
    int get_patch_margin(Side side) const { return margin_[side]; }
    bool draw_center = true;

    Vector2 _get_minimum_size() const override;
    void _draw(Renderer& renderer) override;

    static void bind_members(ClassBinder& b);

private:
    Ref<Texture> texture_;
    int margin_[4] = {0, 0, 0, 0};
};
