// Makes the on-screen view of one guide-book block from the view scene of its kind (the scenes
// under scene/guide_visiting/blocks/). A view is known only by its two operations, looked up by
// name: apply_block_data (block) and set_layout_width (page width). Holds no state; every call
// makes a new view.
#pragma once

#include <memory>

#include "engine/ui/control.h"
#include "game/onboarding/guide_block_data.h"

class GuideBlockFactory {
public:
    GuideBlockFactory() = delete;

    // The view scene of a kind, "" for PAGE_BREAK and ordinals outside BlockType.
    static String scene_for(int64_t block_type);
    // A new view filled with the block, in no tree; null for no block, a kind without a view,
    // or a scene that does not give an interface control (logged as
    // "[GuideBlockFactory] Failed to instantiate block view.").
    [[nodiscard]] static std::unique_ptr<Control> create_block_view(const Ref<GuideBlockData>& block);
    // Lays the view out for the page width: set_layout_width when it offers it, else a minimum
    // width of width floored at 0. No view: nothing happens.
    static void apply_layout_width(Control* view, double width);
};
