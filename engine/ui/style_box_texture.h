// A style made from a picture drawn as a nine-patch: its margins keep their size, the rest
// stretches. Toast panels and other art-skinned panels use it.
#pragma once

#include "engine/render/texture.h"
#include "engine/ui/style_box.h"

class StyleBoxTexture : public StyleBox {
    OBJ_CLASS(StyleBoxTexture, StyleBox)

public:
    Ref<Texture> texture;
    const Ref<Texture>& get_texture() const { return texture; }
    // A texture, or a picture path to load (empty clears).
    void set_texture_source(const Variant& source);
    // The part of the picture used; empty = all of it.
    Rect2 region_rect;
    Color modulate_color{1, 1, 1, 1};
    bool draw_center = true;

    void set_texture_margin(Side side, double v) { texture_margin_[side] = v < 0 ? 0 : v; }
    double get_texture_margin(Side side) const { return texture_margin_[side]; }
    void set_texture_margin_all(double v);
    void set_expand_margin(Side side, double v) { expand_margin_[side] = v; }
    double get_expand_margin(Side side) const { return expand_margin_[side]; }

    void draw(Renderer& renderer, const Rect2& rect) const override;

    static void bind_members(ClassBinder& b);

protected:
    double default_margin(Side side) const override { return texture_margin_[side]; }

private:
    double texture_margin_[4] = {0, 0, 0, 0};
    double expand_margin_[4] = {0, 0, 0, 0};
};
