#include "engine/scene/point_light_2d.h"

#include <algorithm>
#include <cmath>

REGISTER_CLASS(PointLight2D);

void PointLight2D::_draw(Renderer& r) {
    if (!enabled || energy <= 0.0 || radius <= 0.0) return;
    // Rings from the outside in, each faint: together they fall off softly towards the edge.
    constexpr int RINGS = 16;
    double reach = radius * std::min(1.5, 0.6 + 0.4 * energy);
    double strength = std::min(1.0, energy);
    Color c = color;
    c.a = color.a * strength * 0.035;
    for (int i = 0; i < RINGS; ++i) r.draw_circle(Vector2(), reach * (1.0 - 0.9 * double(i) / RINGS), c);
}

void PointLight2D::bind_members(ClassBinder& b) {
    b.property("color", &PointLight2D::color);
    b.property("energy", &PointLight2D::energy);
    b.property("radius", &PointLight2D::radius);
    b.property("enabled", &PointLight2D::enabled);
}
