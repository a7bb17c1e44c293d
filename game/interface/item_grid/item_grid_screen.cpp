/*
 * Builds the frame that the item-grid screens share and measures the grid against its scroll area.
 * Building goes from the backdrop inward to the box, its column, the title row and the grid row,
 * and the order of adding decides what lies on top and what stands further left. The measuring
 * half works on the finished panel and needs its layout to be up to date.
 */
#include "game/interface/item_grid/item_grid_screen.h"

#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_bar.h"
#include "game/interface/game_theme.h"
#include "game/interface/item_grid/right_category_items.h"
#include "game/interface/item_grid/touch_scroll_container.h"
#include "game/interface/widget_layout.h"

using widget_layout::part;

namespace item_grid_screen {

void build(Control* root, double w, const String& title_key, Control* left_panel) {
    constexpr double H = 600;
    // Added first so that the dialog box lies over it.
    auto* dim = part(root, new Panel(), "Dim", root);
    dim->set_theme_type_variation(GameTheme::DIM);
    dim->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    auto* box = part(root, new PanelContainer(), "Box", root);
    box->set_theme_type_variation(GameTheme::DIALOG);
    // Centres the box on a 1280 by 720 canvas: a width of 1000 puts it at (140, 60).
    box->set_position({(1280 - w) / 2, (720 - H) / 2});
    box->set_size({w, H});
    auto* column = part(box, new VBoxContainer(), "Column", root);
    column->add_theme_constant_override("separation", 12);
    auto* top = part(column, new HBoxContainer(), "Top", root);
    auto* title = part(top, new Label(title_key), "Title", root);
    title->set_theme_type_variation(GameTheme::TITLE);
    title->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    part(top, new Button("INVENTORY_CLOSE"), "CloseButton", root);
    auto* row = part(column, new HBoxContainer(), "HBoxContainer", root);
    row->set_v_size_flags(Control::SIZE_EXPAND_FILL);
    row->add_theme_constant_override("separation", 20);
    // Without a left panel the centre, which expands, takes that width as well.
    if (left_panel) part(row, left_panel, "LeftPanel", root);
    auto* center = part(row, new Control(), "CenterPanel", root);
    center->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    center->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    // If the scene cannot be made or is of another type, the centre stays empty and the rest is
    // still built.
    if (auto* panel = dynamic_cast<RightCategoryItems*>(SceneRegistry::instantiate(RightCategoryItems::SCENE))) {
        part(center, panel, "RightCategoryItems", root);
        panel->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    }
    auto* bar = part(row, new VScrollBar(), "ScrollBar", root);
    bar->set_custom_minimum_size({14, 0});
}

std::optional<Heights> grid_heights(RightCategoryItems* panel) {
    TouchScrollContainer* scroll = panel ? panel->scroll_container() : nullptr;
    // The minimum height covers all rows, also those scrolled out of view, so it can exceed the
    // scroll area's height.
    Control* grid = panel ? dynamic_cast<Control*>(panel->grid()) : nullptr;
    if (!scroll || !grid) return std::nullopt;
    return Heights{grid->get_combined_minimum_size().y, scroll->get_size().y};
}

}  // namespace item_grid_screen
