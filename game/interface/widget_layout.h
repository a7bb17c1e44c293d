// Small helpers for the layouts of the interface's widgets: named parts added under a parent,
// owned by the scene root and reachable as "%name" when marked unique.
#pragma once

#include "engine/ui/control.h"

namespace widget_layout {

// Adds node under parent with the given name, owned by owner; unique parts answer "%name".
template <typename T>
T* part(Node* parent, T* node, const String& name, Node* owner, bool unique = false) {
    node->set_name(name);
    parent->add_child(node);
    node->set_owner(owner);
    node->set_unique_name_in_owner(unique);
    return node;
}

// The part called "%name" of a scene root as T, or null.
template <typename T>
T* unique(const Node* root, const String& name) {
    return dynamic_cast<T*>(root->get_node_or_null(NodePath("%" + name)));
}

}  // namespace widget_layout
