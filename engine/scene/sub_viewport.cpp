/*
 * Finds the viewport around a node by walking up its parents.
 */
#include "engine/scene/sub_viewport.h"

REGISTER_CLASS(SubViewport);

SubViewport* SubViewport::of(const Node* node) {
    // Starts at the parent, so a viewport passed in does not find itself.
    for (Node* n = node ? node->get_parent() : nullptr; n; n = n->get_parent())
        if (auto* v = dynamic_cast<SubViewport*>(n)) return v;
    return nullptr;
}

void SubViewport::bind_members(ClassBinder& b) {
    b.property("size", &SubViewport::size);
    b.property("share_main_world", &SubViewport::share_main_world);
}
