// The effect over the bed while the player and a lover are in it: hearts rising and fading in
// a loop above the bed, drawn from simple shapes.
#pragma once

#include "engine/scene/node_2d.h"

class HookupEffect : public Node2D {
    OBJ_CLASS(HookupEffect, Node2D)

public:
    static constexpr double CYCLE = 1.6;  // seconds a heart takes to rise and fade

    void _process(double delta) override;
    void _draw(Renderer& renderer) override;

    static void bind_members(ClassBinder&) {}

private:
    double time_ = 0.0;
};
