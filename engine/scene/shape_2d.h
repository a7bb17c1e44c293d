// The outline of a body or an overlap area: a rectangle, a circle or a convex polygon in the
// local frame of the collision shape node that holds it. Shapes are shared by reference.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/render/transform_2d.h"

// A shape placed in the world: a circle (centre, radius) or a convex polygon (points in order).
struct WorldShape {
    bool is_circle = false;
    Vector2 center;
    double radius = 0.0;
    std::vector<Vector2> points;

    // The axis-aligned bounds.
    Rect2 bounds() const;
    bool has_point(Vector2 p) const;
};

// Whether two placed shapes overlap (touching edges do not). When they do and mtv is given, it
// receives the shortest move of a that separates it from b.
bool shapes_overlap(const WorldShape& a, const WorldShape& b, Vector2* mtv = nullptr);

class Shape2D : public RefCounted {
    OBJ_CLASS(Shape2D, RefCounted)

public:
    // The shape under a transform (its node's global transform).
    virtual WorldShape place(const Transform2D& xform) const = 0;
};

class RectangleShape2D : public Shape2D {
    OBJ_CLASS(RectangleShape2D, Shape2D)

public:
    RectangleShape2D() = default;
    explicit RectangleShape2D(Vector2 size) : size(size) {}
    // Full width and height, centred on the node.
    Vector2 size{20, 20};
    WorldShape place(const Transform2D& xform) const override;
    static void bind_members(ClassBinder& b);
};

class CircleShape2D : public Shape2D {
    OBJ_CLASS(CircleShape2D, Shape2D)

public:
    CircleShape2D() = default;
    explicit CircleShape2D(double radius) : radius(radius) {}
    double radius = 10.0;
    // A scaled circle stays a circle, with the larger of the two scale factors.
    WorldShape place(const Transform2D& xform) const override;
    static void bind_members(ClassBinder& b);
};

class ConvexPolygonShape2D : public Shape2D {
    OBJ_CLASS(ConvexPolygonShape2D, Shape2D)

public:
    ConvexPolygonShape2D() = default;
    explicit ConvexPolygonShape2D(std::vector<Vector2> pts) : points(std::move(pts)) {}
    // Corners in order, convex; fewer than three overlap nothing.
    std::vector<Vector2> points;
    WorldShape place(const Transform2D& xform) const override;
};
