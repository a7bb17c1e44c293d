/*
 * Keeps an outline together with the triangles cut from it: overlap tests get the triangles, point
 * tests use the outline. Both must change together, since an empty triangle list makes either
 * query return false.
 */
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

bool CollisionPolygon2D::has_global_point(Vector2 point) const {
    if (disabled || triangles_.empty()) return false;
    const Vector2 p = get_global_transform().affine_inverse().xform(point);
    bool inside = false;
    // Even-odd test: each edge crossing to the right of the point flips the result. Horizontal
    // edges fail the first comparison, so the division never meets a zero height.
    for (size_t i = 0, j = polygon_.size() - 1; i < polygon_.size(); j = i++) {
        const Vector2 &a = polygon_[i], &b = polygon_[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

void CollisionPolygon2D::bind_members(ClassBinder& b) { b.property("disabled", &CollisionPolygon2D::disabled); }
