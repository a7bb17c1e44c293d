// The view of a guide-book icon line: a small picture beside a wrapped text.
#pragma once

#include "engine/ui/panel_container.h"
#include "game/onboarding/guide_block_data.h"

class GuideIconTextBlock : public PanelContainer {
    OBJ_CLASS(GuideIconTextBlock, PanelContainer)

public:
    static constexpr const char* SCENE = "scene/guide_visiting/blocks/guide_icon_text_block";
    static constexpr double ICON_SIZE = 48;
    // The icon's size plus the gap beside it: what the text gives up when an icon shows.
    static constexpr double ICON_ROOM = 52;
    static constexpr int FONT_SIZE = 14;

    // Shows the icon (hidden without one, or when its path names no picture) and the text in
    // its style. No block: nothing happens.
    void apply_block_data(const Ref<GuideBlockData>& block);
    // The view at least width wide; the text width minus ICON_ROOM when the icon shows, else
    // all of it.
    void set_layout_width(double width);

    static void bind_members(ClassBinder& b);
};
