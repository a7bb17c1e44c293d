/*
 * Builds the nested containers of a page from the outside in and hands back the innermost column,
 * leaving the caller to add its rows below the title row.
 */
#include "game/careers/company/company_page_layout.h"

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"

using widget_layout::part;

VBoxContainer* company_page_layout::build_frame(Control* root, const char* title_key) {
    root->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    root->set_mouse_filter(Control::MOUSE_FILTER_STOP);
    auto* box = widget_layout::modal_frame(root, "Box", root);
    auto* column = part(box, new VBoxContainer(), "Column", root);
    column->add_theme_constant_override("separation", 12);
    auto* head = part(column, new HBoxContainer(), "Head", root);
    auto* title = part(head, new Label(), "Title", root);
    title->set_text(title_key);
    title->set_theme_type_variation(GameTheme::TITLE);
    // The title takes the spare width, which pushes the close button to the right edge.
    title->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    // Pages reach this button by its name, so renaming it breaks their lookup.
    part(head, new Button(), "CloseButton", root, true)->set_text("RAW_MATERIAL_CLOSE");
    return column;
}
