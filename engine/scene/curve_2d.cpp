/*
 * Evaluates the cubic segments between neighbouring points and turns the whole path into evenly
 * spaced points. get_baked_points samples interpolate into short chords, then walks these,
 * carrying leftover length from one chord to the next. Nothing is cached, so each call bakes anew
 * from points_ and bake_interval.
 */
#include "engine/scene/curve_2d.h"

#include <algorithm>
#include <cmath>

REGISTER_CLASS(Curve2D);

void Curve2D::add_point(Vector2 position, Vector2 in, Vector2 out) { points_.push_back({position, in, out}); }

Vector2 Curve2D::interpolate(int segment, double t) const {
    if (points_.empty()) return {};
    if (segment < 0) return points_.front().position;
    if (size_t(segment) + 1 >= points_.size()) return points_.back().position;
    const Point& a = points_[size_t(segment)];
    const Point& b = points_[size_t(segment) + 1];
    const Vector2 p0 = a.position, p1 = a.position + a.out, p2 = b.position + b.in, p3 = b.position;
    const double u = 1.0 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

std::vector<Vector2> Curve2D::get_baked_points() const {
    if (points_.size() < 2) {
        std::vector<Vector2> out;
        for (const Point& p : points_) out.push_back(p.position);
        return out;
    }
    // A fine polyline of the path, then points spaced evenly along it.
    constexpr int STEPS = 128;
    std::vector<Vector2> fine{points_.front().position};
    for (int s = 0; s + 1 < int(points_.size()); ++s)
        for (int i = 1; i <= STEPS; ++i) fine.push_back(interpolate(s, double(i) / STEPS));
    // The floor keeps step positive: with a step of zero the loop below would take nothing off a
    // chord and never end.
    const double step = std::max(bake_interval, 1e-3);
    std::vector<Vector2> out{fine.front()};
    double carried = 0.0;
    for (size_t i = 1; i < fine.size(); ++i) {
        Vector2 from = fine[i - 1];
        const Vector2 to = fine[i];
        double left = (to - from).length();
        while (carried + left >= step) {
            // With step 5 and chords of length 3, the second chord starts with 3 carried, so take
            // is 2, a point lands there and 1 is carried on.
            const double take = step - carried;
            from = from + (to - from) * (take / left);
            left -= take;
            carried = 0.0;
            out.push_back(from);
        }
        carried += left;
    }
    if ((out.back() - fine.back()).length() > 1e-9) out.push_back(fine.back());
    return out;
}

void Curve2D::bind_members(ClassBinder& b) { b.property("bake_interval", &Curve2D::bake_interval); }
