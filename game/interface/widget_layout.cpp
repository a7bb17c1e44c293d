#include "game/interface/widget_layout.h"

#include "engine/ui/center_container.h"
#include "engine/ui/panel.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/scroll_container.h"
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

void free_children(Node* parent) {
    if (!parent) return;
    const std::vector<Node*> children = parent->get_children();
    for (Node* c : children) {
        parent->remove_child(c);
        c->queue_free();
    }
}

void link_scroll_bar(ScrollContainer* scroll, ScrollBar* bar, Node* list, const Callable& judge) {
    if (scroll && bar) {
        bar->share(scroll->get_v_scroll_bar());
        bar->hide();
    }
    if (list) {
        list->connect("child_entered_tree", judge);
        list->connect("child_exiting_tree", judge);
    }
}

bool overflows(const ScrollContainer* scroll, const Control* list) {
    return scroll && list && list->get_combined_minimum_size().y > scroll->get_size().y;
}

}  // namespace widget_layout
