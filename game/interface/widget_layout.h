// Small helpers for the layouts of the interface's widgets: named parts added under a parent,
// owned by the scene root and reachable as "%name" when marked unique.
#pragma once

#include "engine/ui/control.h"

class GridContainer;
class PanelContainer;
class ScrollBar;
class ScrollContainer;
class TextureRect;

namespace widget_layout {

// Adds node under parent with the given name.
template <typename T>
T* add(Node* parent, T* node, const String& name) {
    node->set_name(name);
    parent->add_child(node);
    return node;
}

// Adds node under parent with the given name, owned by owner; unique parts answer "%name".
template <typename T>
T* part(Node* parent, T* node, const String& name, Node* owner, bool unique = false) {
    node->set_name(name);
    parent->add_child(node);
    node->set_owner(owner);
    node->set_unique_name_in_owner(unique);
    return node;
}

// Takes every child out of parent at once and frees it at the end of the frame.
void free_children(Node* parent);

// The part called "%name" of a scene root as T, or null.
template <typename T>
T* unique(const Node* root, const String& name) {
    return dynamic_cast<T*>(root->get_node_or_null(NodePath("%" + name)));
}

// The frame of a modal panel, filling root: a dimmed backdrop ("Dim") and, centred on it
// ("Center"), a dialog box named box_name in the theme's dialog look. Neither the backdrop nor the
// centre takes the mouse. Every part is owned by owner; a unique box answers "%box_name".
// Returns the box.
PanelContainer* modal_frame(Control* root, const String& box_name, Node* owner, bool unique_box = false);

// A visible bar that drives the scroll container (sharing its range), hidden to begin with;
// judge runs whenever a child enters or leaves the list inside the container.
void link_scroll_bar(ScrollContainer* scroll, ScrollBar* bar, Node* list, const Callable& judge);
// A grid that scrolls up and down under parent: "List" (filling the height) holding "Scroll" with
// the grid and, beside it, a hidden "ScrollBar" for link_scroll_bar. Every part is owned by owner.
GridContainer* scrolled_grid(Node* parent, Node* owner, const String& grid_name, int columns, int separation,
                             bool unique_grid = false);

// An item's picture of size x size, kept in its proportions, that lets clicks through: "Icon".
TextureRect* item_icon(Node* parent, double size = 64);

// Whether the list is taller than the part the scroll container shows.
bool overflows(const ScrollContainer* scroll, const Control* list);

}  // namespace widget_layout
