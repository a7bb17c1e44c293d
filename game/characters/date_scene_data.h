// A date the player can book with a companion: its name and picture on the date map, what it
// costs and grants, the player's animation and the outside scene shown while it lasts. Written by
// the date generator as resource/npc_data/date_scene_data/ds_data<id>.
#pragma once

#include "engine/scene/resource.h"

class DateSceneData : public Resource {
    OBJ_CLASS(DateSceneData, Resource)

public:
    static constexpr const char* FOLDER = "resource/npc_data/date_scene_data/";
    static constexpr const char* ICON_FOLDER = "resource/npc_data/date_scene_data/icon/";
    static constexpr const char* SCENE_FOLDER = "scene/NPC/date_scene/";
    static constexpr const char* FILE_PREFIX = "ds_data";
    // The date map's list: {"available_ds": date record paths in table order}.
    static constexpr const char* LIST_INDEX = "resource/npc_data/date_scene_data/available_ds";
    static constexpr const char* LIST_KEY = "available_ds";

    String did;
    String type;         // designer category
    String ds_name;      // translation key of the name
    String icon;         // picture path
    String description;  // translation key
    String player_animation;       // the player's animation on the date
    String npc_animation;          // kept; nothing reads it at run time
    String date_scene_background;  // the outside scene of the date
    Dictionary reward;             // granted after a date the companion prefers
    int64_t cost = 0;              // gold

    static void bind_members(ClassBinder& b);
};
