// A polyline in the world: its points in the node's own frame, drawn as one line of a width and
// colour (paths, previews, outlines).
#pragma once

#include <vector>

#include "engine/scene/node_2d.h"

class Line2D : public Node2D {
    OBJ_CLASS(Line2D, Node2D)

public:
    std::vector<Vector2> points;
    double width = 4.0;
    Color default_color{1, 1, 1, 1};

    int get_point_count() const { return int(points.size()); }
    void add_point(Vector2 p) { points.push_back(p); }
    void clear_points() { points.clear(); }
    // The point at i, or (0, 0) out of range.
    Vector2 get_point_position(int i) const;

    void _draw(Renderer& renderer) override;

    static void bind_members(ClassBinder& b);
};
