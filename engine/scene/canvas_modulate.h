// A colour laid over everything drawn on its canvas layer (the world for layer 0): the daylight
// tint of day and night. The first visible one of a layer counts.
#pragma once

#include "engine/scene/node_2d.h"

class CanvasModulate : public Node2D {
    OBJ_CLASS(CanvasModulate, Node2D)

public:
    const Color& get_color() const { return color_; }
    void set_color(const Color& c) { color_ = c; }

    static void bind_members(ClassBinder& b);

private:
    Color color_{1, 1, 1, 1};
};
