/*
 * Fills and lays out a reward row. The scene builder at the end makes the picture, name and amount
 * under fixed names, and update_ui finds them by those same names, so a rename has to be made in
 * both places.
 */
#include "game/interface/show_item_panel.h"

#include "engine/render/texture.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"

using widget_layout::part;

// Each key is handled by itself, so a later call with only "amount" changes the number and keeps
// the picture and name already shown.
void ShowItemPanel::update_ui(const Dictionary& item_prop) {
    if (item_prop.has("icon"))
        if (auto* icon = widget_layout::unique<TextureRect>(this, "item_icon"))
            icon->set_texture(TextureCache::load(item_prop.get("icon").to_string()));
    if (item_prop.has("name"))
        if (auto* name = widget_layout::unique<Label>(this, "item_name_label"))
            name->set_text(item_prop.get("name").to_string());
    if (item_prop.has("amount"))
        if (auto* amount = widget_layout::unique<Label>(this, "item_amount_label"))
            amount->set_text(format("%d", item_prop.get("amount").to_int()));
}

void ShowItemPanel::bind_members(ClassBinder& b) { b.method("update_ui", &ShowItemPanel::update_ui); }

REGISTER_CLASS(ShowItemPanel);

REGISTER_SCENE(ShowItemPanel::SCENE, false, [] {
    auto* row = new ShowItemPanel();
    row->set_name("show_item_panel");
    row->set_theme_type_variation(GameTheme::CARD);
    row->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    auto* line = part(row, new HBoxContainer(), "Line", row);
    line->add_theme_constant_override("separation", 12);
    const double icon_size = GameTheme::icon_size(GameTheme::IconSize::MEDIUM);
    auto* icon = part(line, new TextureRect(), "item_icon", row, true);
    // The minimum size is what gives the picture its room, because its own size is ignored below.
    // A large texture therefore cannot stretch the row, and one that is not square keeps its
    // proportions inside the square.
    icon->set_custom_minimum_size({icon_size, icon_size});
    icon->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    icon->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    auto* name = part(line, new Label(), "item_name_label", row, true);
    // The name takes the spare width, which pushes the amount to the right end of the row.
    name->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    name->set_v_size_flags(Control::SIZE_SHRINK_CENTER);
    auto* amount = part(line, new Label("0"), "item_amount_label", row, true);
    amount->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    amount->set_v_size_flags(Control::SIZE_SHRINK_CENTER);
    return static_cast<Node*>(row);
});
