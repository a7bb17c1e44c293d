// An overlap area that characters notice: when a character body enters or leaves it, the body
// is told (enter_hit_box / exit_hit_box with this area, when the body has those methods) and
// character_entered / character_exited are emitted.
#pragma once

#include "engine/scene/area_2d.h"

class HitBox : public Area2D {
    OBJ_CLASS(HitBox, Area2D)

public:
    // The physics layer character bodies are on; hit boxes look at it.
    static constexpr int CHARACTER_LAYER = 2;

    HitBox();

    void _ready() override;

    static void bind_members(ClassBinder& b);

private:
    void _on_body_entered(Object* body);
    void _on_body_exited(Object* body);
};
