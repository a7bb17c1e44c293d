/*
 * Registers DateSceneData and binds its fields for generic access by name; each key is spelled
 * exactly like its member, so code that asks for a field by text depends on these spellings.
 */
#include "game/characters/date_scene_data.h"

void DateSceneData::bind_members(ClassBinder& b) {
    b.property("did", &DateSceneData::did);
    b.property("type", &DateSceneData::type);
    b.property("ds_name", &DateSceneData::ds_name);
    b.property("icon", &DateSceneData::icon);
    b.property("description", &DateSceneData::description);
    b.property("player_animation", &DateSceneData::player_animation);
    b.property("npc_animation", &DateSceneData::npc_animation);
    b.property("date_scene_background", &DateSceneData::date_scene_background);
    b.property("reward", &DateSceneData::reward);
    b.property("cost", &DateSceneData::cost);
}

REGISTER_CLASS(DateSceneData);
