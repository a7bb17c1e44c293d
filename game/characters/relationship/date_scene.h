// The outside scene of a date: the base puts the player at its spawn point; the companion of the
// date is instanced at npc_spawn_point_3 beside the player, kept as GameSystem's
// current_comp_ins and switched to "npc_date". The player's date state frees it at the end.
#pragma once

#include "game/simulation/world/scaled_ow_scene.h"

class DateScene : public ScaledOWScene {
    OBJ_CLASS(DateScene, ScaledOWScene)

public:
    static constexpr const char* COMPANION_POINT = "npc_spawn_point_3";

    void _ready() override;

private:
    void spawn_companion();
};
