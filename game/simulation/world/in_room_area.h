// Marks the inside of a room: a character standing here counts as inside (then it shows only
// while room interiors are shown). Outdoor furniture's hurt boxes (layer bit value 4) count too.
#pragma once

#include "game/characters/hit_box.h"

class InRoomArea : public HitBox {
    OBJ_CLASS(InRoomArea, HitBox)

public:
    static constexpr uint32_t FURNITURE_HURT_LAYER = 4;

    InRoomArea() { collision_mask |= FURNITURE_HURT_LAYER; }
};
