// The view of a guide-book picture: the picture at its requested size (no wider than the page)
// over a caption. A block whose picture is missing shows "GUIDE_IMAGE_MISSING" instead.
#pragma once

#include "engine/ui/panel_container.h"
#include "game/onboarding/guide_block_data.h"

class GuideImageBlock : public PanelContainer {
    OBJ_CLASS(GuideImageBlock, PanelContainer)

public:
    static constexpr const char* SCENE = "scene/guide_visiting/blocks/guide_image_block";
    static constexpr const char* MISSING_KEY = "GUIDE_IMAGE_MISSING";
    static constexpr int CAPTION_FONT_SIZE = 14;

    // The requested picture size, each at least 1; 0 until the view is filled.
    double requested_width = 0.0;
    double requested_height = 0.0;

    // Shows the picture (hidden without one or when its path names no picture) and the caption.
    // No block: nothing happens.
    void apply_block_data(const Ref<GuideBlockData>& block);
    // Lays the view out at width floored at 1: a shown picture at target_size, the caption as
    // wide as the page.
    void set_layout_width(double width);
    // The picture's size on a page width wide: the requested width clamped to 1..width, the
    // requested height (at least 1) kept.
    Vector2 target_size(double width) const;

    static void bind_members(ClassBinder& b);
};
