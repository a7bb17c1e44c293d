/*
 * Builds the item pop-up's node tree in code and runs its two-part picture flip. build must come
 * first, since the flip functions look up the animation player it adds. flip_away narrows the
 * picture to nothing and its last key calls back into the pop-up, which is then expected to have a
 * method of that name; flip_back swaps the texture and widens the picture again.
 */
#include "game/interface/item_pop_layout.h"

#include "engine/scene/animation_player.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/texture_rect.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"

using widget_layout::part;

namespace item_pop_layout {
namespace {

// Makes one half of the flip by animating only the horizontal scale: 1 to 0 when turning away, 0
// to 1 when turning back. The track path spells out the node names given in build, so renaming
// Box, Row, Left or Picture there breaks the animation.
Ref<Animation> flip(bool away) {
    Ref<Animation> a(new Animation());
    a->set_length(0.15);
    const int scale = a->add_track(Animation::TYPE_VALUE, NodePath("Box/Row/Left/Picture:scale"));
    a->track_insert_key(scale, 0.0, away ? Vector2(1, 1) : Vector2(0, 1));
    a->track_insert_key(scale, 0.15, away ? Vector2(0, 1) : Vector2(1, 1));
    if (away) {
        const int call = a->add_track(Animation::TYPE_METHOD, NodePath("."));
        // The call sits at 0.15, the very end of the animation, when the picture has no width and
        // a change of texture can't be seen.
        a->track_insert_method_key(call, 0.15, "_show_preview_picture");
    }
    return a;
}

}  // namespace

Parts build(Control* pop) {
    constexpr double W = 760, H = 400;
    Parts parts;
    pop->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    // The pop-up stops pointer input so that controls behind it are not reached, while the
    // backdrop ignores it and leaves it to the pop-up.
    pop->set_mouse_filter(Control::MOUSE_FILTER_STOP);
    auto* dim = part(pop, new Panel(), "Dim", pop);
    dim->set_theme_type_variation(GameTheme::DIM);
    dim->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    dim->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* frame = part(pop, new PanelContainer(), "Box", pop);
    frame->set_theme_type_variation(GameTheme::DIALOG);
    // Centres the box on a 1280 by 720 screen: (1280 - 760) / 2 = 260 and (720 - 400) / 2 = 160.
    frame->set_position({(1280 - W) / 2, (720 - H) / 2});
    frame->set_size({W, H});
    frame->set_mouse_filter(Control::MOUSE_FILTER_PASS);
    auto* row = part(frame, new HBoxContainer(), "Row", pop);
    row->add_theme_constant_override("separation", 24);
    row->set_mouse_filter(Control::MOUSE_FILTER_PASS);
    auto* left = part(row, new VBoxContainer(), "Left", pop);
    left->set_mouse_filter(Control::MOUSE_FILTER_PASS);
    parts.picture = part(left, new TextureRect(), "Picture", pop);
    parts.picture->set_custom_minimum_size({220, 220});
    parts.picture->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    parts.picture->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    // Half of the 220 minimum size, so the flip closes towards the middle of the picture and not
    // towards its left edge. Change both numbers together.
    parts.picture->set_pivot_offset({110, 110});
    parts.preview = part(left, new Button("ITEM_POP_PREVIEW"), "PreviewButton", pop);
    parts.preview->set_h_size_flags(Control::SIZE_SHRINK_CENTER);

    parts.info = part(row, new VBoxContainer(), "Info", pop);
    parts.info->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    parts.info->add_theme_constant_override("separation", 10);
    parts.info->set_mouse_filter(Control::MOUSE_FILTER_PASS);
    auto* name = part(parts.info, new Label(), "NameLabel", pop);
    name->set_theme_type_variation(GameTheme::TITLE);
    // Text put in this label is shown as it is and not looked up as a translation key; the same
    // holds for the description.
    name->set_auto_translate(false);
    auto* desc = part(parts.info, new Label(), "DescriptionLabel", pop);
    desc->set_auto_translate(false);
    desc->set_autowrap_mode(Label::AUTOWRAP_WORD);
    desc->set_custom_minimum_size({420, 0});
    parts.effect = part(parts.info, new RichTextLabel(), "EffectLabel", pop);
    parts.effect->set_fit_content(true);
    parts.effect->set_custom_minimum_size({420, 0});

    auto* player = part(pop, new AnimationPlayer(), "AnimationPlayer", pop);
    player->add_animation("icon_flip", flip(true));
    player->add_animation("icon_back", flip(false));
    return parts;
}

// The preview button may be null, but pop may not.
void flip_away(Control* pop, BaseButton* preview) {
    if (preview) preview->hide();
    if (auto* player = pop->get_node_as<AnimationPlayer>("AnimationPlayer")) player->play("icon_flip");
}

void flip_back(Control* pop, TextureRect* picture, const Ref<Texture>& shown) {
    // The texture is set before icon_back starts, while the picture is still at zero width.
    if (picture) picture->set_texture(shown);
    if (auto* player = pop->get_node_as<AnimationPlayer>("AnimationPlayer")) player->play("icon_back");
}

}  // namespace item_pop_layout
