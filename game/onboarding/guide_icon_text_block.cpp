/*
 * Fills and sizes a row of icon and label. apply_block_data decides whether the icon is visible,
 * and set_layout_width reads that visibility to share out the width, so the block must be applied
 * before the width is set. Both find the children by the names given in make_icon_text_block;
 * renaming one there without the other leaves the view unfilled.
 */
#include "game/onboarding/guide_icon_text_block.h"

#include <algorithm>

#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"
#include "game/onboarding/guide_block_text.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(GuideIconTextBlock);

void GuideIconTextBlock::apply_block_data(const Ref<GuideBlockData>& block) {
    if (block.is_null()) return;
    auto* icon = dynamic_cast<TextureRect*>(find_child("IconRect"));
    auto* label = dynamic_cast<Label*>(find_child("ContentLabel"));
    if (!icon || !label) {
        Logger::warn("[GuideIconTextBlock] Required child nodes are missing.");
        return;
    }
    if (!block->icon.empty() && TextureCache::exists(block->icon)) {
        icon->set_texture(TextureCache::load(block->icon));
        icon->show();
    } else {
        // Clearing the texture as well as hiding the rect keeps no picture from an earlier block.
        icon->set_texture(Ref<Texture>());
        icon->hide();
    }
    guide_block_text::set_text(label, guide_block_text::resolve(block->text_key, "GuideIconTextBlock"));
    // No size is passed because set_layout_width sets the font size for both styles.
    guide_block_text::apply_style(label, block->is_warning_style(), std::nullopt);
}

void GuideIconTextBlock::set_layout_width(double width) {
    const double w = std::max(width, 0.0);
    set_custom_minimum_size({w, get_custom_minimum_size().y});
    auto* icon = dynamic_cast<TextureRect*>(find_child("IconRect"));
    auto* label = dynamic_cast<Label*>(find_child("ContentLabel"));
    if (!icon || !label) return;
    double text_width = w;
    if (icon->is_visible()) {
        icon->set_custom_minimum_size({ICON_SIZE, ICON_SIZE});
        // With the icon shown, a width of 300 leaves 248 for the text; a width of 40 gives -12,
        // which is floored at 0 below.
        text_width = w - ICON_ROOM;
    } else {
        icon->set_custom_minimum_size({0, 0});
    }
    label->set_custom_minimum_size({std::max(text_width, 0.0), label->get_custom_minimum_size().y});
    label->add_theme_font_size_override("font_size", FONT_SIZE);
}

void GuideIconTextBlock::bind_members(ClassBinder& b) {
    // GuideBlockFactory looks these two methods up by exactly these names; without them a view
    // would be neither filled nor given its text width.
    b.method("apply_block_data", &GuideIconTextBlock::apply_block_data);
    b.method("set_layout_width", &GuideIconTextBlock::set_layout_width);
}

namespace {

Node* make_icon_text_block() {
    auto* view = new GuideIconTextBlock();
    view->set_name("GuideIconTextBlock");
    view->set_theme_type_variation(GameTheme::GUIDE_BLOCK);
    auto* row = widget_layout::part(view, new HBoxContainer(), "Row", view);
    // The gap is ICON_ROOM less ICON_SIZE, 52 - 48 = 4, so the row's spacing and the width taken
    // from the text stay in step when either constant changes.
    row->add_theme_constant_override("separation", int(GuideIconTextBlock::ICON_ROOM - GuideIconTextBlock::ICON_SIZE));
    auto* icon = widget_layout::part(row, new TextureRect(), "IconRect", view);
    // The rect's size comes from the minimum set in set_layout_width, not from the texture's own
    // size.
    icon->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    icon->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    icon->set_v_size_flags(Control::SIZE_SHRINK_BEGIN);
    auto* label = widget_layout::part(row, new Label(), "ContentLabel", view);
    label->set_autowrap_mode(Label::AUTOWRAP_WORD);
    label->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
    label->set_v_size_flags(Control::SIZE_FILL);
    return view;
}

}  // namespace

REGISTER_SCENE(GuideIconTextBlock::SCENE, false, make_icon_text_block);
