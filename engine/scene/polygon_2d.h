// A filled polygon in the world: its corners in the node's own frame and one colour.
#pragma once

#include <vector>

#include "engine/scene/node_2d.h"

class Polygon2D : public Node2D {
    OBJ_CLASS(Polygon2D, Node2D)

public:
    std::vector<Vector2> polygon;
    Color color{1, 1, 1, 1};

    void _draw(Renderer& renderer) override;

    static void bind_members(ClassBinder& b);
};
