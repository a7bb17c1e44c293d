/*
 * Fills one wrapped label from the block's text key and gives view and label the same minimum
 * width. The two operations touch separate properties, text and style against width, so they may
 * run in either order.
 */
#include "game/onboarding/guide_paragraph_block.h"

#include <algorithm>

#include "engine/scene/scene_registry.h"
#include "engine/ui/label.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"
#include "game/onboarding/guide_block_text.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(GuideParagraphBlock);

void GuideParagraphBlock::apply_block_data(const Ref<GuideBlockData>& block) {
    if (block.is_null()) return;
    auto* label = dynamic_cast<Label*>(find_child("ContentLabel"));
    if (!label) {
        Logger::warn("[GuideParagraphBlock] ContentLabel node is missing.");
        return;
    }
    guide_block_text::set_text(label, guide_block_text::resolve(block->text_key, "GuideParagraphBlock"));
    // No warning size is passed, so a new view shows a warning at the scene's 16 and normal text
    // at 14.
    guide_block_text::apply_style(label, block->is_warning_style(), NORMAL_FONT_SIZE);
}

void GuideParagraphBlock::set_layout_width(double width) {
    const double w = std::max(width, 0.0);
    set_custom_minimum_size({w, get_custom_minimum_size().y});
    auto* label = dynamic_cast<Label*>(find_child("ContentLabel"));
    if (!label) return;
    // Only the width is replaced; the label's minimum height is kept.
    label->set_custom_minimum_size({w, label->get_custom_minimum_size().y});
}

void GuideParagraphBlock::bind_members(ClassBinder& b) {
    // These names are the ones GuideBlockFactory asks for, so they must not change on one side
    // alone.
    b.method("apply_block_data", &GuideParagraphBlock::apply_block_data);
    b.method("set_layout_width", &GuideParagraphBlock::set_layout_width);
}

namespace {

Node* make_paragraph_block() {
    auto* view = new GuideParagraphBlock();
    view->set_name("GuideParagraphBlock");
    view->set_theme_type_variation(GameTheme::GUIDE_BLOCK);
    // "ContentLabel" must match the name both methods search for; otherwise the text stays unset
    // and a warning is logged.
    auto* label = widget_layout::part(view, new Label(), "ContentLabel", view);
    label->set_autowrap_mode(Label::AUTOWRAP_WORD);
    label->add_theme_font_size_override("font_size", GuideParagraphBlock::SCENE_FONT_SIZE);
    label->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    return view;
}

}  // namespace

REGISTER_SCENE(GuideParagraphBlock::SCENE, false, make_paragraph_block);
