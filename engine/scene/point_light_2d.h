// A light in the 2D world: a soft round glow of a colour whose strength follows energy. Lights
// shine through the canvas tint (a lamp stays bright at night); energy 0 draws nothing.
#pragma once

#include "engine/render/texture.h"
#include "engine/scene/node_2d.h"

class PointLight2D : public Node2D {
    OBJ_CLASS(PointLight2D, Node2D)

public:
    Color color{1.0, 0.9, 0.7, 1.0};
    // 0 is off; 1 is a full glow; more makes the centre stronger and the glow reach further.
    double energy = 1.0;
    // Reach of the glow at energy 1, in local units.
    double radius = 120.0;
    bool enabled = true;

    void _draw(Renderer& r) override;

    static void bind_members(ClassBinder& b);

private:
    // The glow drawn once at the size it shows on the screen, made again when its size, colour
    // or strength changes: one blend a frame instead of one for each ring.
    Ref<Texture> glow_;
    int glow_radius_ = 0;
    Color glow_color_;
};
