// An overlap area that touches hurt boxes: when a hurt box enters, it emits hit(hurt_box) and
// makes the box emit hurt(this); when one leaves, hit_exit and hurt_exit. Room and stair areas are
// hit boxes that character bodies react to through their hurt boxes.
#pragma once

#include "engine/scene/area_2d.h"

class HitBox : public Area2D {
    OBJ_CLASS(HitBox, Area2D)

public:
    // The physics layer of character bodies and their hurt boxes.
    static constexpr int CHARACTER_LAYER = 2;

    HitBox();

    void _ready() override;

    static void bind_members(ClassBinder& b);

private:
    void _on_area_entered(Object* area);
    void _on_area_exited(Object* area);
};
