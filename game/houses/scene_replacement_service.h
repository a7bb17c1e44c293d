// Swaps the standing house node under the house parent for a new instance of a house scene, at
// the same place, rotation, scale and z index, named "house02". Every failure happens before
// the old house is taken away. Stateless.
#pragma once

#include "engine/core/ref_counted.h"
#include "engine/scene/node_2d.h"

class SceneReplacementService : public RefCounted {
    OBJ_CLASS(SceneReplacementService, RefCounted)

public:
    static constexpr const char* HOUSE_NODE_NAME = "house02";

    struct ReplacementResult {
        bool success = false;
        String error_message;
        WeakRef<Node2D> new_house_node;
    };

    ReplacementResult replace_house(const String& scene_path) const;

    // The house node standing under the world's house parent, or null (with a line saying which
    // link is missing).
    static Node2D* locate_house_node();
};
