// A non-player character's record: who it is, how it looks, what it gives and likes, what it
// chats about and which houses, travels and dates it enjoys. Its path is the NPC's key
// everywhere (the relationship ledger, event contexts, the NPC index files).
#pragma once

#include "engine/scene/resource.h"

class NPCData : public Resource {
    OBJ_CLASS(NPCData, Resource)

public:
    static constexpr const char* FOLDER = "resource/npc_data/";
    static constexpr const char* FILE_PREFIX = "npcd";

    String nid;
    String type;                       // designer category
    String npc_name;                   // translation key
    String icon;                       // face picture path
    String description;                // translation key
    String npc_skin;                   // skin of the body
    Dictionary available_action;       // relationship-panel action -> amount; "date" makes it loveable
    Dictionary relationship_level;     // level caption key -> lowest value that earns it
    Dictionary npc_gift;               // "gold", course id, job id or item id -> amount, given once
    int64_t npc_gift_rthres = 0;       // relationship that triggers the gift
    Dictionary npc_preference_limit;   // condition expression -> number (kept, not read)
    Array npc_chat_list;               // dialogue record paths
    Dictionary npc_prefer_date_scene;  // date record path -> relationship points
    Dictionary npc_prefer_travel;      // travel record path -> relationship points
    Dictionary npc_prefer_house;       // house id -> relationship points
    Dictionary npc_prefer_item;        // item id -> relationship points as a gift
    String npc_confession_condition;   // condition a confession must pass
    String npc_scene;                  // the NPC's body scene
    Dictionary tags;                   // designer tags ("active", "infidel")

    // The keys of a preference dictionary whose value is above 0, in order.
    static Array positive_keys(const Dictionary& preferences);

    static void bind_members(ClassBinder& b);
};
