// The view of a guide-book paragraph: one wrapped label.
#pragma once

#include "engine/ui/panel_container.h"
#include "game/onboarding/guide_block_data.h"

class GuideParagraphBlock : public PanelContainer {
    OBJ_CLASS(GuideParagraphBlock, PanelContainer)

public:
    static constexpr const char* SCENE = "scene/guide_visiting/blocks/guide_paragraph_block";
    // The font size of the normal style; the warning style keeps the scene's (SCENE_FONT_SIZE).
    static constexpr int NORMAL_FONT_SIZE = 14;
    static constexpr int SCENE_FONT_SIZE = 16;

    // Shows the block's text_key in its style. No block: nothing happens.
    void apply_block_data(const Ref<GuideBlockData>& block);
    // The view and its label at least width wide (floored at 0).
    void set_layout_width(double width);

    static void bind_members(ClassBinder& b);
};
