// The base of the outside scenes shown during activities away from home (study, dates,
// travel): when it starts it gives the world's outside spawn point the position, scale and
// rotation of its own marker player_spawn_point, so the player takes the scene's scale.
#pragma once

#include "engine/scene/node_2d.h"

class ScaledOWScene : public Node2D {
    OBJ_CLASS(ScaledOWScene, Node2D)

public:
    void _ready() override;
};
