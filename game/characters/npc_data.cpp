/*
 * Filters preference dictionaries down to what an NPC likes and binds the fields of its record to
 * property names.
 */
#include "game/characters/npc_data.h"

// Zero and negative values are left out, and fractions count: {"a": 2, "b": 0, "c": -1, "d": 0.5}
// gives ["a", "d"]. An empty dictionary gives an empty array.
Array NPCData::positive_keys(const Dictionary& preferences) {
    Array keys;
    for (const auto& [key, value] : preferences)
        if (value.to_float() > 0) keys.push_back(key);
    return keys;
}

// Each string is the name a field is looked up by, so renaming a C++ member does not require
// changing its string.
void NPCData::bind_members(ClassBinder& b) {
    b.property("nid", &NPCData::nid);
    b.property("type", &NPCData::type);
    b.property("npc_name", &NPCData::npc_name);
    b.property("icon", &NPCData::icon);
    b.property("description", &NPCData::description);
    b.property("npc_skin", &NPCData::npc_skin);
    b.property("available_action", &NPCData::available_action);
    b.property("relationship_level", &NPCData::relationship_level);
    b.property("npc_gift", &NPCData::npc_gift);
    b.property("npc_gift_rthres", &NPCData::npc_gift_rthres);
    b.property("npc_preference_limit", &NPCData::npc_preference_limit);
    b.property("npc_chat_list", &NPCData::npc_chat_list);
    b.property("npc_prefer_date_scene", &NPCData::npc_prefer_date_scene);
    b.property("npc_prefer_travel", &NPCData::npc_prefer_travel);
    b.property("npc_prefer_house", &NPCData::npc_prefer_house);
    b.property("npc_prefer_item", &NPCData::npc_prefer_item);
    b.property("npc_confession_condition", &NPCData::npc_confession_condition);
    b.property("npc_scene", &NPCData::npc_scene);
    b.property("tags", &NPCData::tags);
}

REGISTER_CLASS(NPCData);
