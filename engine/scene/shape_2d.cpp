/*
 * Places shapes in the world and tests them against each other. Each place() turns a local shape
 * into a WorldShape, and shapes_overlap() works on those alone, so it needs to know only circles
 * and convex polygons. It uses the separating axis test: both shapes are projected onto a set of
 * directions, and one direction without overlap proves them apart.
 */
#include "engine/scene/shape_2d.h"

#include <algorithm>
#include <cmath>
#include <limits>

REGISTER_CLASS(Shape2D);
REGISTER_CLASS(RectangleShape2D);
REGISTER_CLASS(CircleShape2D);
REGISTER_CLASS(ConvexPolygonShape2D);

namespace {

// Shapes that only touch count as apart.
constexpr double EPS = 1e-9;

// Gives the interval the shape covers along axis. The axis must have unit length, or the circle's
// radius would not match the scale of the dot products.
void project(const WorldShape& s, Vector2 axis, double& lo, double& hi) {
    if (s.is_circle) {
        double c = s.center.dot(axis);
        lo = c - s.radius;
        hi = c + s.radius;
        return;
    }
    lo = std::numeric_limits<double>::infinity();
    hi = -lo;
    for (const Vector2& p : s.points) {
        double d = p.dot(axis);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
}

void add_edge_normals(const WorldShape& s, std::vector<Vector2>& axes) {
    size_t n = s.points.size();
    for (size_t i = 0; i < n; ++i) {
        Vector2 e = s.points[(i + 1) % n] - s.points[i];
        Vector2 normal = Vector2(-e.y, e.x).normalized();
        // Repeated corners give an edge without direction, which is left out.
        if (normal.length_squared() > 0.0) axes.push_back(normal);
    }
}

// Needs at least one point; shapes_overlap() has already refused polygons with fewer than three.
Vector2 closest_vertex(const WorldShape& poly, Vector2 p) {
    Vector2 best = poly.points.front();
    for (const Vector2& q : poly.points)
        if (q.distance_to(p) < best.distance_to(p)) best = q;
    return best;
}

}  // namespace

Rect2 WorldShape::bounds() const {
    if (is_circle) return Rect2(center - Vector2(radius, radius), Vector2(radius, radius) * 2.0);
    if (points.empty()) return Rect2();
    Vector2 lo = points.front(), hi = lo;
    for (const Vector2& p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect2(lo, hi - lo);
}

bool WorldShape::has_point(Vector2 p) const {
    if (is_circle) return p.distance_to(center) < radius;
    if (points.size() < 3) return false;
    // Inside a convex polygon: on the same side of every edge.
    double sign = 0.0;
    // The first edge sets the expected sign, so either winding works, mirrored shapes included. In
    // a square from 0 to 10, (5, 5) gives 50 at each edge, while (5, 12) gives 120, 50, then -20
    // and is outside.
    for (size_t i = 0; i < points.size(); ++i) {
        Vector2 a = points[i], b = points[(i + 1) % points.size()];
        double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        // Lies on the line of an edge, so it is on the border or outside, never within.
        if (std::abs(cross) < EPS) return false;
        if (sign == 0.0)
            sign = cross;
        else if ((cross > 0) != (sign > 0))
            return false;
    }
    return true;
}

// When the result is false, mtv is left untouched.
bool shapes_overlap(const WorldShape& a, const WorldShape& b, Vector2* mtv) {
    if ((!a.is_circle && a.points.size() < 3) || (!b.is_circle && b.points.size() < 3)) return false;
    std::vector<Vector2> axes;
    if (a.is_circle && b.is_circle) {
        Vector2 d = a.center - b.center;
        // Circles sharing a centre have no direction between them, so the x axis is used.
        axes.push_back(d.length_squared() > 0 ? d.normalized() : Vector2(1, 0));
    } else {
        if (!a.is_circle) add_edge_normals(a, axes);
        if (!b.is_circle) add_edge_normals(b, axes);
        // A circle against a polygon also needs the axis towards the polygon's nearest corner.
        if (a.is_circle) axes.push_back((closest_vertex(b, a.center) - a.center).normalized());
        if (b.is_circle) axes.push_back((closest_vertex(a, b.center) - b.center).normalized());
    }
    double best = std::numeric_limits<double>::infinity();
    Vector2 best_axis;
    for (const Vector2& axis : axes) {
        // A circle centred exactly on a corner gives a zero axis, which says nothing about
        // separation.
        if (axis.length_squared() == 0.0) continue;
        double alo, ahi, blo, bhi;
        project(a, axis, alo, ahi);
        project(b, axis, blo, bhi);
        double overlap = std::min(ahi, bhi) - std::max(alo, blo);
        if (overlap <= EPS) return false;
        // Keeps the axis of least overlap. For squares of side 10 centred at x 0 and x 8, the y
        // overlap is 10 and the x overlap 2, so a is moved by (-2, 0).
        if (overlap < best) {
            best = overlap;
            // Point the move from b towards a.
            best_axis = (alo + ahi) * 0.5 < (blo + bhi) * 0.5 ? -axis : axis;
        }
    }
    if (mtv) *mtv = best_axis * best;
    return true;
}

WorldShape RectangleShape2D::place(const Transform2D& xform) const {
    WorldShape s;
    Vector2 h = size * 0.5;
    // Corners go round the outline, since the tests join each point to the next. Rotation and
    // scale are applied per corner.
    for (Vector2 c : {Vector2(-h.x, -h.y), Vector2(h.x, -h.y), Vector2(h.x, h.y), Vector2(-h.x, h.y)})
        s.points.push_back(xform.xform(c));
    return s;
}

void RectangleShape2D::bind_members(ClassBinder& b) { b.property("size", &RectangleShape2D::size); }

WorldShape CircleShape2D::place(const Transform2D& xform) const {
    WorldShape s;
    s.is_circle = true;
    s.center = xform.get_origin();
    // The lengths of the transform's axis vectors are its scale factors: radius 10 scaled by 2 and
    // 3 becomes 30.
    s.radius = radius * std::max(xform.x.length(), xform.y.length());
    return s;
}

void CircleShape2D::bind_members(ClassBinder& b) { b.property("radius", &CircleShape2D::radius); }

WorldShape ConvexPolygonShape2D::place(const Transform2D& xform) const {
    WorldShape s;
    for (const Vector2& p : points) s.points.push_back(xform.xform(p));
    return s;
}
