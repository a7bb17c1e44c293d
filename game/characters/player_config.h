// The player scene's values kept in content (record resource/character/player_config): fields of
// the player (busy states, animations, music) and, per activity state, its name, icon,
// animation and own need rates.
#pragma once

#include "engine/scene/resource.h"

class PlayerConfig : public Resource {
    OBJ_CLASS(PlayerConfig, Resource)

public:
    static constexpr const char* PATH = "resource/character/player_config";

    // Player field -> value.
    Dictionary player;
    // State name -> {field: value}.
    Dictionary states;

    static void bind_members(ClassBinder& b);
};
