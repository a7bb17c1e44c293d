#include "game/characters/npc_data.h"

void NPCData::bind_members(ClassBinder& b) {
    b.property("npc_chat_list", &NPCData::npc_chat_list);
    b.property("npc_prefer_house", &NPCData::npc_prefer_house);
    b.property("npc_prefer_travel", &NPCData::npc_prefer_travel);
    b.property("npc_prefer_date_scene", &NPCData::npc_prefer_date_scene);
    b.property("npc_scene", &NPCData::npc_scene);
}

REGISTER_CLASS(NPCData);
