// A 2D affine transform: the placement of a node (position, rotation, scale) and the mapping
// from a canvas item's local coordinates to the screen.
#pragma once

#include <cmath>

#include "engine/core/math_types.h"

struct Transform2D {
    // Columns: the images of the unit x and y axes, then the translation.
    Vector2 x{1.0, 0.0};
    Vector2 y{0.0, 1.0};
    Vector2 origin;

    constexpr Transform2D() = default;
    constexpr Transform2D(Vector2 px, Vector2 py, Vector2 o) : x(px), y(py), origin(o) {}

    // Scale first, then rotation (radians), then translation.
    static Transform2D make(Vector2 position, double rotation, Vector2 scale) {
        double c = std::cos(rotation), s = std::sin(rotation);
        return {Vector2(c * scale.x, s * scale.x), Vector2(-s * scale.y, c * scale.y), position};
    }
    static Transform2D translation(Vector2 offset) { return {{1, 0}, {0, 1}, offset}; }
    static Transform2D scaling(Vector2 scale) { return {{scale.x, 0}, {0, scale.y}, {}}; }

    Vector2 xform(Vector2 p) const { return {x.x * p.x + y.x * p.y + origin.x, x.y * p.x + y.y * p.y + origin.y}; }
    Vector2 basis_xform(Vector2 v) const { return {x.x * v.x + y.x * v.y, x.y * v.x + y.y * v.y}; }
    Transform2D operator*(const Transform2D& o) const { return {basis_xform(o.x), basis_xform(o.y), xform(o.origin)}; }
    Transform2D affine_inverse() const {
        double det = x.x * y.y - y.x * x.y;
        if (det == 0.0) return {};
        double id = 1.0 / det;
        Vector2 ix(y.y * id, -x.y * id), iy(-y.x * id, x.x * id);
        Transform2D inv(ix, iy, {});
        inv.origin = -inv.basis_xform(origin);
        return inv;
    }
    Vector2 get_origin() const { return origin; }
    double get_rotation() const { return std::atan2(x.y, x.x); }
    Vector2 get_scale() const {
        double det = x.x * y.y - y.x * x.y;
        double sign = det < 0 ? -1.0 : 1.0;
        return {x.length(), sign * y.length()};
    }
    // No rotation or shear: rectangles stay rectangles.
    bool is_axis_aligned() const { return x.y == 0.0 && y.x == 0.0; }
    Transform2D translated(Vector2 offset) const { return *this * translation(offset); }
    bool operator==(const Transform2D& o) const { return x == o.x && y == o.y && origin == o.origin; }
    bool operator!=(const Transform2D& o) const { return !(*this == o); }
};
