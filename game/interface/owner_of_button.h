// The scene a one-purpose button belongs to: its owner, or its parent for a button built by
// hand outside any scene, or the button itself when it has neither.
#pragma once

#include "engine/scene/node.h"

inline Node* owner_of_button(Node* button) {
    if (Node* owner = button->get_owner()) return owner;
    if (Node* parent = button->get_parent()) return parent;
    return button;
}
