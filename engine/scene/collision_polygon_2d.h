// Gives its parent body or area an outline of any simple polygon, concave ones too, placed by
// this node's own transform. It meets other shapes as the triangles the outline is cut into.
#pragma once

#include "engine/core/geometry_2d.h"
#include "engine/scene/node_2d.h"
#include "engine/scene/shape_2d.h"

class CollisionPolygon2D : public Node2D {
    OBJ_CLASS(CollisionPolygon2D, Node2D)

public:
    // A disabled outline touches nothing.
    bool disabled = false;

    const Polygon2D_Points& get_polygon() const { return polygon_; }
    // Also cuts the outline into triangles once.
    void set_polygon(const Polygon2D_Points& points);

    // Whether a world point lies inside the outline (edges between its triangles included).
    bool has_global_point(Vector2 point) const;
    // The outline's triangles in world coordinates, appended; false when disabled or empty.
    bool place(std::vector<WorldShape>& out) const;

    static void bind_members(ClassBinder& b);

private:
    Polygon2D_Points polygon_;
    std::vector<Polygon2D_Points> triangles_;
};
