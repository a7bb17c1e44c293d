// The texts of the one-time message boxes on screen in a test world.
#pragma once

#include <vector>

#include "engine/scene/scene_tree.h"
#include "game/interface/confirm_panel.h"

inline std::vector<String> message_box_texts(SceneTree& tree) {
    std::vector<String> out;
    for (Node* n : tree.get_root()->find_children_of_class("OnetimeConfirmPanel"))
        if (!n->is_queued_for_deletion()) out.push_back(object_cast<ConfirmPanel>(n)->confirm_text);
    return out;
}

inline size_t message_box_count(SceneTree& tree, const String& text) {
    size_t n = 0;
    for (const String& t : message_box_texts(tree)) n += t == text;
    return n;
}
