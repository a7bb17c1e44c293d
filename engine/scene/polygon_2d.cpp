/*
 * Draws the corners as one filled polygon, and nothing while there are fewer than three.
 */
#include "engine/scene/polygon_2d.h"

#include "engine/render/renderer.h"

REGISTER_CLASS(Polygon2D);

void Polygon2D::_draw(Renderer& renderer) {
    if (polygon.size() >= 3) renderer.draw_polygon(polygon, color);
}

void Polygon2D::bind_members(ClassBinder& b) { b.property("color", &Polygon2D::color); }
