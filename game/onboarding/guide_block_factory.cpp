/*
 * Turns a block record into a control through a table of view scenes indexed by block kind.
 * Creation instantiates the scene, hands the new control the block, and gives the caller
 * ownership; sizing is a separate later step. Both steps call the view by method name, so the
 * names bound in each view's bind_members must match the strings used here.
 */
#include "game/onboarding/guide_block_factory.h"

#include <algorithm>
#include <array>

#include "engine/scene/scene_registry.h"
#include "game/onboarding/guide_icon_text_block.h"
#include "game/onboarding/guide_image_block.h"
#include "game/onboarding/guide_paragraph_block.h"
#include "game/onboarding/guide_spacer_block.h"
#include "game/onboarding/guide_title_text_block.h"
#include "game/simulation/services/logger.h"

namespace {

// View scenes by kind, checked once on first use; "" where a kind has no view.
const std::array<String, GuideBlockData::BLOCK_TYPE_COUNT>& view_scenes() {
    static const std::array<String, GuideBlockData::BLOCK_TYPE_COUNT> scenes = [] {
        // The position in this list is the block_type ordinal, so the order must follow BlockType.
        // The last slot is empty because that kind has no view.
        std::array<String, GuideBlockData::BLOCK_TYPE_COUNT> s{GuideTitleTextBlock::SCENE, GuideParagraphBlock::SCENE,
                                                               GuideImageBlock::SCENE,     GuideIconTextBlock::SCENE,
                                                               GuideSpacerBlock::SCENE,    String()};
        for (String& path : s)
            if (!path.empty() && !SceneRegistry::exists(path)) {
                // A cleared path makes create_block_view return null for that kind, and the error
                // is logged once rather than for each block.
                Logger::error("[GuideBlockFactory] Block view scene is not registered: %s", path);
                path.clear();
            }
        return s;
    }();
    return scenes;
}

}  // namespace

String GuideBlockFactory::scene_for(int64_t block_type) {
    if (block_type < 0 || block_type >= GuideBlockData::BLOCK_TYPE_COUNT) return String();
    return view_scenes()[size_t(block_type)];
}

std::unique_ptr<Control> GuideBlockFactory::create_block_view(const Ref<GuideBlockData>& block) {
    if (block.is_null()) return nullptr;
    const String scene = scene_for(block->block_type);
    if (scene.empty()) return nullptr;
    std::unique_ptr<Node> node(SceneRegistry::instantiate(scene));
    auto* control = dynamic_cast<Control*>(node.get());
    if (!control) {
        Logger::warn("[GuideBlockFactory] Failed to instantiate block view.");
        return nullptr;
    }
    // Ownership passes from node to view here; on the failed cast above, node still owned the
    // object and freed it.
    node.release();
    std::unique_ptr<Control> view(control);
    if (view->has_method("apply_block_data")) view->call("apply_block_data", Array{Variant(block.ptr())});
    return view;
}

void GuideBlockFactory::apply_layout_width(Control* view, double width) {
    if (!view) return;
    if (view->has_method("set_layout_width")) {
        view->call("set_layout_width", Array{width});
        return;
    }
    // Only the width changes: a width of -20 on a view with minimum height 30 gives 0 by 30.
    view->set_custom_minimum_size({std::max(width, 0.0), view->get_custom_minimum_size().y});
}
