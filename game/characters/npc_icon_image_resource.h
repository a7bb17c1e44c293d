// The list of NPC face pictures (record resource/npc_data/npc_icon_list); house-rental offers pick
// tenant faces from it.
#pragma once

#include "engine/scene/resource.h"

class NPCIconImageResource : public Resource {
    OBJ_CLASS(NPCIconImageResource, Resource)

public:
    static constexpr const char* PATH = "resource/npc_data/npc_icon_list";

    Array images;  // picture paths

    static void bind_members(ClassBinder& b);
};
