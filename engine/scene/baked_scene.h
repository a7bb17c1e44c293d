// A scene stored as data: a registered template scene plus the property values its root gets
// (an NPC body baked from a body template with the NPC's record and skin filled in). The scene
// registry instances such a record as if it were a scene of its own path.
//   {"record_type": "BakedScene", "template": "scene/NPC/npc_template_a",
//    "properties": {"npc_res": "resource/npc_data/npcd1", "npc_skin_name": "NPC/Adrian"}}
#pragma once

#include "engine/scene/resource.h"

class BakedScene : public Resource {
    OBJ_CLASS(BakedScene, Resource)

public:
    // Scene path of the template (a registered factory).
    String template_scene;
    // Settable properties of the template's root -> value.
    Dictionary properties;

    static void bind_members(ClassBinder& b);
};
