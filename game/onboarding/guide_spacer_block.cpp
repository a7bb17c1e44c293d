/*
 * Reserves blank space through the control's own minimum size, with no children. The block sets
 * the height and the page sets the width; each call keeps the other's value, so their order does
 * not matter.
 */
#include "game/onboarding/guide_spacer_block.h"

#include <algorithm>

#include "engine/scene/scene_registry.h"

REGISTER_CLASS(GuideSpacerBlock);

void GuideSpacerBlock::apply_block_data(const Ref<GuideBlockData>& block) {
    if (block.is_null()) return;
    set_custom_minimum_size({get_custom_minimum_size().x, std::max(block->spacer_height, 0.0)});
}

void GuideSpacerBlock::set_layout_width(double width) {
    set_custom_minimum_size({std::max(width, 0.0), get_custom_minimum_size().y});
}

void GuideSpacerBlock::bind_members(ClassBinder& b) {
    b.method("apply_block_data", &GuideSpacerBlock::apply_block_data);
    b.method("set_layout_width", &GuideSpacerBlock::set_layout_width);
}

namespace {

Node* make_spacer_block() {
    auto* view = new GuideSpacerBlock();
    view->set_name("GuideSpacerBlock");
    // The blank area takes no mouse input of its own.
    view->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    return view;
}

}  // namespace

REGISTER_SCENE(GuideSpacerBlock::SCENE, false, make_spacer_block);
