// The view of a guide-book spacer: a blank area of the block's height.
#pragma once

#include "engine/ui/control.h"
#include "game/onboarding/guide_block_data.h"

class GuideSpacerBlock : public Control {
    OBJ_CLASS(GuideSpacerBlock, Control)

public:
    static constexpr const char* SCENE = "scene/guide_visiting/blocks/guide_spacer_block";

    // The view at least spacer_height tall (floored at 0). No block: nothing happens.
    void apply_block_data(const Ref<GuideBlockData>& block);
    // The view at least width wide (floored at 0).
    void set_layout_width(double width);

    static void bind_members(ClassBinder& b);
};
