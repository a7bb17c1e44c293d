#include "game/characters/date_scene_data.h"

void DateSceneData::bind_members(ClassBinder& b) {
    b.property("cost", &DateSceneData::cost);
    b.property("reward", &DateSceneData::reward);
}

REGISTER_CLASS(DateSceneData);
