// A progress shown with pictures: a background under, a progress picture revealed by the
// value (left to right, right to left, top to bottom, bottom to top, or around a circle
// clockwise or counter-clockwise from a start angle) and an overlay on top.
#pragma once

#include "engine/render/texture.h"
#include "engine/ui/range.h"

class TextureProgressBar : public Range {
    OBJ_CLASS(TextureProgressBar, Range)

public:
    enum FillMode {
        FILL_LEFT_TO_RIGHT,
        FILL_RIGHT_TO_LEFT,
        FILL_TOP_TO_BOTTOM,
        FILL_BOTTOM_TO_TOP,
        FILL_CLOCKWISE,
        FILL_COUNTER_CLOCKWISE,
    };

    TextureProgressBar();

    Ref<Texture> texture_under;
    Ref<Texture> texture_progress;
    Ref<Texture> texture_over;
    FillMode fill_mode = FILL_LEFT_TO_RIGHT;
    Color tint_under{1, 1, 1, 1};
    Color tint_progress{1, 1, 1, 1};
    Color tint_over{1, 1, 1, 1};
    // Radial modes: where the fill starts (degrees, 0 = up, clockwise) and how far it goes.
    double radial_initial_angle = 0.0;
    double radial_fill_degrees = 360.0;
    // Pictures stretch to the control instead of keeping their size.
    bool nine_patch_stretch = false;

    // The outline of the revealed part of a picture of this size (for radial modes), in
    // local coordinates; empty when nothing shows.
    std::vector<Vector2> radial_polygon(Vector2 size) const;

    Vector2 _get_minimum_size() const override;
    void _draw(Renderer& renderer) override;

    static void bind_members(ClassBinder& b);
};
