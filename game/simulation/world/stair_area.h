// Marks a stair: a character on it is drawn faintly and walks faster.
#pragma once

#include "game/characters/hit_box.h"

class StairArea : public HitBox {
    OBJ_CLASS(StairArea, HitBox)
};
