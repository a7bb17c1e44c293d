// A non-player character's record: what it chats about and which houses, travels and dates it
// likes.
#pragma once

#include "engine/scene/resource.h"

class NPCData : public Resource {
    OBJ_CLASS(NPCData, Resource)

public:
    Array npc_chat_list;               // dialogue record paths
    Dictionary npc_prefer_house;       // house id -> relationship points
    Dictionary npc_prefer_travel;      // travel record path -> relationship points
    Dictionary npc_prefer_date_scene;  // date record path -> relationship points
    String npc_scene;                  // the NPC's body scene

    static void bind_members(ClassBinder& b);
};
