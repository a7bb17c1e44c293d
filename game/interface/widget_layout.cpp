#include "game/interface/widget_layout.h"

#include "engine/ui/center_container.h"
#include "engine/ui/panel.h"
#include "engine/ui/panel_container.h"
#include "game/interface/game_theme.h"

namespace widget_layout {

PanelContainer* modal_frame(Control* root, const String& box_name, Node* owner, bool unique_box) {
    auto* dim = part(root, new Panel(), "Dim", owner);
    dim->set_theme_type_variation(GameTheme::DIM);
    dim->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    dim->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* center = part(root, new CenterContainer(), "Center", owner);
    center->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    center->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* box = part(center, new PanelContainer(), box_name, owner, unique_box);
    box->set_theme_type_variation(GameTheme::DIALOG);
    return box;
}

}  // namespace widget_layout
