/*
 * Fills a title label and keeps it at a fixed minimum height. apply_block_data sets a starting
 * minimum size, and set_layout_width then replaces its width with the page's, so the width has to
 * be set after the block or the label falls back to the starting width.
 */
#include "game/onboarding/guide_title_text_block.h"

#include <algorithm>

#include "engine/scene/scene_registry.h"
#include "engine/ui/label.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"
#include "game/onboarding/guide_block_text.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(GuideTitleTextBlock);

namespace {
constexpr const char* LOG_NAME = "GuideTitleTextBlock";
// MIN_WIDTH holds only until the page width is known: a width of 120 gives a label minimum of 120,
// not 180. MIN_HEIGHT is used by both steps.
constexpr double MIN_WIDTH = 180, MIN_HEIGHT = 30;
}  // namespace

void GuideTitleTextBlock::apply_block_data(const Ref<GuideBlockData>& block) {
    if (block.is_null()) return;
    auto* label = dynamic_cast<Label*>(find_child("TitleLabel"));
    if (!label) {
        Logger::warn("[GuideTitleTextBlock] TitleLabel node is missing.");
        return;
    }
    guide_block_text::set_text(label, guide_block_text::resolve(block->text_key, LOG_NAME));
    label->set_custom_minimum_size({MIN_WIDTH, MIN_HEIGHT});
    label->set_autowrap_mode(Label::AUTOWRAP_WORD);
    // Text that does not fit the label ends in an ellipsis, and clipping keeps it from drawing
    // outside the label.
    label->set_text_overrun_behavior(Label::OVERRUN_TRIM_ELLIPSIS);
    label->set_clip_contents(true);
    // Without a warning size, a warning title in a new view keeps the 22 set in make_title_block.
    guide_block_text::apply_style(label, block->is_warning_style(), NORMAL_FONT_SIZE);
}

void GuideTitleTextBlock::set_layout_width(double width) {
    const double w = std::max(width, 0.0);
    set_custom_minimum_size({w, get_custom_minimum_size().y});
    auto* label = dynamic_cast<Label*>(find_child("TitleLabel"));
    if (!label) return;
    label->set_custom_minimum_size({w, MIN_HEIGHT});
}

void GuideTitleTextBlock::bind_members(ClassBinder& b) {
    b.method("apply_block_data", &GuideTitleTextBlock::apply_block_data);
    b.method("set_layout_width", &GuideTitleTextBlock::set_layout_width);
}

namespace {

Node* make_title_block() {
    auto* view = new GuideTitleTextBlock();
    view->set_name("GuideTitleTextBlock");
    view->set_theme_type_variation(GameTheme::GUIDE_BLOCK);
    // Both methods find the label by this name, so the two must change together.
    auto* label = widget_layout::part(view, new Label(), "TitleLabel", view);
    label->set_theme_type_variation(GameTheme::TITLE);
    label->add_theme_font_size_override("font_size", 22);
    label->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    return view;
}

}  // namespace

REGISTER_SCENE(GuideTitleTextBlock::SCENE, false, make_title_block);
