#include "game/characters/date_scene_data.h"

void DateSceneData::bind_members(ClassBinder& b) {
    b.property("ds_name", &DateSceneData::ds_name);
    b.property("cost", &DateSceneData::cost);
    b.property("reward", &DateSceneData::reward);
    b.property("player_animation", &DateSceneData::player_animation);
    b.property("date_scene_background", &DateSceneData::date_scene_background);
}

REGISTER_CLASS(DateSceneData);
