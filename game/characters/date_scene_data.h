// A date scene: what it costs and what it grants.
#pragma once

#include "engine/scene/resource.h"

class DateSceneData : public Resource {
    OBJ_CLASS(DateSceneData, Resource)

public:
    String ds_name;  // translation key of the name
    int64_t cost = 0;
    Dictionary reward;
    String player_animation;       // the player's animation on the date
    String date_scene_background;  // the outside scene of the date

    static void bind_members(ClassBinder& b);
};
