// The area of a character that hit boxes touch: it announces hurt(hit_box) when one reaches it and
// hurt_exit(hit_box) when it leaves. Every character body carries one.
#pragma once

#include "engine/scene/area_2d.h"

class HurtBox : public Area2D {
    OBJ_CLASS(HurtBox, Area2D)

public:
    HurtBox();

    static void bind_members(ClassBinder& b);
};
