// Marks the inside of a room: a character standing here counts as inside (then it shows only
// while room interiors are shown).
#pragma once

#include "game/characters/hit_box.h"

class InRoomArea : public HitBox {
    OBJ_CLASS(InRoomArea, HitBox)
};
