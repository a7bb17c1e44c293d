/*
 * Shows a picture over a caption in a column. apply_block_data stores the requested size and
 * settles which of the two children are visible; set_layout_width then uses both to size the
 * picture through target_size. The block must therefore be applied first, and laying out again at
 * another width needs no new block, as the requested size is kept unchanged.
 */
#include "game/onboarding/guide_image_block.h"

#include <algorithm>

#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"
#include "game/onboarding/guide_block_text.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(GuideImageBlock);

namespace {
constexpr const char* LOG_NAME = "GuideImageBlock";
}  // namespace

void GuideImageBlock::apply_block_data(const Ref<GuideBlockData>& block) {
    if (block.is_null()) return;
    auto* picture = dynamic_cast<TextureRect*>(find_child("ImageRect"));
    auto* caption = dynamic_cast<Label*>(find_child("CaptionLabel"));
    if (!picture || !caption) {
        Logger::warn("[GuideImageBlock] Required child nodes are missing.");
        return;
    }
    // Zero and negative sizes both become 1, so a block without a size still gives a valid, if
    // tiny, picture box.
    requested_width = std::max(std::max(block->image_width, 0.0), 1.0);
    requested_height = std::max(std::max(block->image_height, 0.0), 1.0);
    const bool has_picture = !block->image.empty() && TextureCache::exists(block->image);
    if (has_picture) {
        picture->set_texture(TextureCache::load(block->image));
        picture->show();
    } else {
        picture->set_texture(Ref<Texture>());
        picture->hide();
    }
    // A caption key wins even when the picture is missing; the missing-picture text appears only
    // without one. A shown picture without a caption key hides the label.
    if (!block->caption_key.empty()) {
        guide_block_text::set_text(caption, guide_block_text::resolve(block->caption_key, LOG_NAME));
        // Both styles get the same size, so a warning changes only the caption's colour.
        guide_block_text::apply_style(caption, block->is_warning_style(), CAPTION_FONT_SIZE, CAPTION_FONT_SIZE);
        caption->show();
    } else if (!has_picture) {
        guide_block_text::set_text(caption, guide_block_text::resolve(MISSING_KEY, LOG_NAME));
        // The missing-picture text uses the normal style, whatever the block's own style is.
        guide_block_text::apply_style(caption, false, CAPTION_FONT_SIZE);
        caption->show();
    } else {
        caption->hide();
    }
}

Vector2 GuideImageBlock::target_size(double width) const {
    // The upper bound is floored at 1 because std::clamp needs it to be no less than the lower
    // one. A requested 400 by 300 on a page 250 wide gives 250 by 300: the height is not scaled
    // along.
    return {std::clamp(requested_width, 1.0, std::max(width, 1.0)), std::max(requested_height, 1.0)};
}

void GuideImageBlock::set_layout_width(double width) {
    const double w = std::max(width, 1.0);
    set_custom_minimum_size({w, get_custom_minimum_size().y});
    auto* picture = dynamic_cast<TextureRect*>(find_child("ImageRect"));
    auto* caption = dynamic_cast<Label*>(find_child("CaptionLabel"));
    if (!picture || !caption) return;
    caption->set_custom_minimum_size({w, caption->get_custom_minimum_size().y});
    caption->add_theme_font_size_override("font_size", CAPTION_FONT_SIZE);
    // A hidden picture asks for no height, leaving the column to the caption.
    picture->set_custom_minimum_size(picture->is_visible() ? target_size(w) : Vector2(w, 0));
}

void GuideImageBlock::bind_members(ClassBinder& b) {
    b.property("requested_width", &GuideImageBlock::requested_width, PROPERTY_NONE);
    b.property("requested_height", &GuideImageBlock::requested_height, PROPERTY_NONE);
    b.method("apply_block_data", &GuideImageBlock::apply_block_data);
    b.method("set_layout_width", &GuideImageBlock::set_layout_width);
}

namespace {

Node* make_image_block() {
    auto* view = new GuideImageBlock();
    view->set_name("GuideImageBlock");
    view->set_theme_type_variation(GameTheme::GUIDE_BLOCK);
    auto* column = widget_layout::part(view, new VBoxContainer(), "Column", view);
    column->add_theme_constant_override("separation", 4);
    auto* picture = widget_layout::part(column, new TextureRect(), "ImageRect", view);
    picture->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    // The picture keeps its proportions inside the box, so narrowing the box in target_size does
    // not distort it.
    picture->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    picture->set_h_size_flags(Control::SIZE_SHRINK_CENTER);
    auto* caption = widget_layout::part(column, new Label(), "CaptionLabel", view);
    caption->set_theme_type_variation(GameTheme::CAPTION);
    caption->set_autowrap_mode(Label::AUTOWRAP_WORD);
    caption->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    return view;
}

}  // namespace

REGISTER_SCENE(GuideImageBlock::SCENE, false, make_image_block);
