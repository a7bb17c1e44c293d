/*
 * Assembles pieces that panels share: a dimmed modal frame, a scrolling grid with a separate bar,
 * and an item picture. scrolled_grid turns off the container's own bar and adds another, which
 * link_scroll_bar later ties to the container. overflows tells whether the list needs that bar.
 */
#include "game/interface/widget_layout.h"

#include "engine/ui/box_container.h"
#include "engine/ui/center_container.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/panel.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_rect.h"
#include "game/interface/game_theme.h"

namespace widget_layout {

PanelContainer* modal_frame(Control* root, const String& box_name, Node* owner, bool unique_box) {
    // Added before the centre so that it is drawn behind the box.
    auto* dim = part(root, new Panel(), "Dim", owner);
    dim->set_theme_type_variation(GameTheme::DIM);
    dim->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    // With both layers ignoring the mouse, the root's own filter decides what a click beside the
    // box does.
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
    // A copy, because remove_child changes the parent's list during the walk.
    const std::vector<Node*> children = parent->get_children();
    for (Node* c : children) {
        // Taken out at once, so new children can be added straight away without the old ones
        // counting in the layout. Freeing waits, so a child whose own signal led here stays valid
        // until its handler has returned.
        parent->remove_child(c);
        c->queue_free();
    }
}

void link_scroll_bar(ScrollContainer* scroll, ScrollBar* bar, Node* list, const Callable& judge) {
    if (scroll && bar) {
        bar->share(scroll->get_v_scroll_bar());
        bar->hide();
    }
    // Independent of the block above: a null list skips only these connections, and a null bar
    // only the sharing.
    if (list) {
        list->connect("child_entered_tree", judge);
        list->connect("child_exiting_tree", judge);
    }
}

bool overflows(const ScrollContainer* scroll, const Control* list) {
    // Compares the height the list needs, not its current one, which the container may have
    // stretched. An exact fit does not overflow: 300 in a view of 300 gives false, 301 gives true.
    // A null argument gives false.
    return scroll && list && list->get_combined_minimum_size().y > scroll->get_size().y;
}

GridContainer* scrolled_grid(Node* parent, Node* owner, const String& grid_name, int columns, int separation,
                             bool unique_grid) {
    auto* list = part(parent, new HBoxContainer(), "List", owner);
    list->set_v_size_flags(Control::SIZE_EXPAND_FILL);
    auto* scroll = part(list, new ScrollContainer(), "Scroll", owner);
    scroll->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    scroll->set_horizontal_scroll_mode(ScrollContainer::SCROLL_MODE_DISABLED);
    // Still scrolls but never shows the built-in bar; the disabled mode used for the horizontal
    // direction would stop scrolling altogether.
    scroll->set_vertical_scroll_mode(ScrollContainer::SCROLL_MODE_SHOW_NEVER);
    auto* grid = part(scroll, new GridContainer(), grid_name, owner, unique_grid);
    grid->set_columns(columns);
    grid->add_theme_constant_override("h_separation", separation);
    grid->add_theme_constant_override("v_separation", separation);
    // Placed beside the scroll container, not inside it, so it does not move with the content.
    auto* bar = part(list, new VScrollBar(), "ScrollBar", owner);
    bar->set_custom_minimum_size({14, 0});
    bar->hide();
    return grid;
}

TextureRect* item_icon(Node* parent, double size) {
    auto* icon = add(parent, new TextureRect(), "Icon");
    // Without this a texture larger than size would force the icon to grow.
    icon->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    icon->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    icon->set_custom_minimum_size({size, size});
    icon->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    return icon;
}

}  // namespace widget_layout
