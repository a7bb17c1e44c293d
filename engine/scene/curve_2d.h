// A 2D path of cubic Bezier segments: points with in and out handles (relative to the point).
// Its baked points lie along the path bake_interval apart, the last point included.
#pragma once

#include <vector>

#include "engine/core/object.h"

class Curve2D : public RefCounted {
    OBJ_CLASS(Curve2D, RefCounted)

public:
    double bake_interval = 5.0;

    void add_point(Vector2 position, Vector2 in = {}, Vector2 out = {});
    int get_point_count() const { return int(points_.size()); }
    Vector2 get_point_position(int i) const { return points_[size_t(i)].position; }
    // The point on segment i (from point i to i + 1) at t in 0..1.
    Vector2 interpolate(int segment, double t) const;
    std::vector<Vector2> get_baked_points() const;

    static void bind_members(ClassBinder& b);

private:
    struct Point {
        Vector2 position, in, out;
    };
    std::vector<Point> points_;
};
