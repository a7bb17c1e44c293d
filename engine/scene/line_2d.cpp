/*
 * Hands the points to the renderer as a single polyline once there are at least two, and binds
 * width, colour, point count and clearing, but not the point list itself.
 */
#include "engine/scene/line_2d.h"

#include "engine/render/renderer.h"

REGISTER_CLASS(Line2D);

Vector2 Line2D::get_point_position(int i) const {
    return i >= 0 && i < int(points.size()) ? points[size_t(i)] : Vector2();
}

void Line2D::_draw(Renderer& renderer) {
    if (points.size() >= 2) renderer.draw_polyline(points, default_color, width);
}

void Line2D::bind_members(ClassBinder& b) {
    b.property("width", &Line2D::width);
    b.property("default_color", &Line2D::default_color);
    b.method("get_point_count", &Line2D::get_point_count);
    b.method("clear_points", &Line2D::clear_points);
}
