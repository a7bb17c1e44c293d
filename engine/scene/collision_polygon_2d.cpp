#include "engine/scene/collision_polygon_2d.h"

REGISTER_CLASS(CollisionPolygon2D);

void CollisionPolygon2D::set_polygon(const Polygon2D_Points& points) {
    polygon_ = points;
    triangles_ = Geometry2D::triangulate(points);
}

bool CollisionPolygon2D::place(std::vector<WorldShape>& out) const {
    if (disabled || triangles_.empty()) return false;
    const Transform2D xform = get_global_transform();
    for (const Polygon2D_Points& tri : triangles_) {
        WorldShape s;
        for (const Vector2& p : tri) s.points.push_back(xform.xform(p));
        out.push_back(std::move(s));
    }
    return true;
}

void CollisionPolygon2D::bind_members(ClassBinder& b) { b.property("disabled", &CollisionPolygon2D::disabled); }
