// Polygon helpers of the 2D world: outlines traced from a picture's opaque pixels, outline
// simplification, clipping a polygon by a convex one, and cutting a polygon into triangles.
// Polygons are point lists in order, closed implicitly (the last point joins the first).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math_types.h"

using Polygon2D_Points = std::vector<Vector2>;

namespace Geometry2D {

// The outer outline of every 4-connected region of set cells of a width x height mask (row by
// row, non-zero = solid), in the order the regions are first met scanning rows from the top
// left. Points are cell corners (0..width, 0..height), one at each turn of the outline.
std::vector<Polygon2D_Points> trace_outlines(const std::vector<uint8_t>& mask, int width, int height);

// Ramer-Douglas-Peucker on a closed outline: drops points closer than epsilon to the line of
// their neighbours that stay. Outlines of fewer than 3 points come back unchanged.
Polygon2D_Points simplify_closed(const Polygon2D_Points& outline, double epsilon);

// trace_outlines, each outline simplified at epsilon, outlines left with fewer than 3 points
// dropped.
std::vector<Polygon2D_Points> opaque_to_polygons(const std::vector<uint8_t>& mask, int width, int height,
                                                 double epsilon);

// The parts of a simple polygon that lie inside a convex polygon (either winding). Parts come in
// the order they are met walking the subject from its first point; empty when nothing is inside.
std::vector<Polygon2D_Points> intersect_polygons(const Polygon2D_Points& subject, const Polygon2D_Points& convex_clip);

// Twice the signed area: positive when the points turn clockwise on screen (y down).
double signed_area2(const Polygon2D_Points& polygon);

// A simple polygon (either winding) cut into triangles by ear clipping, three points each;
// empty for fewer than 3 points.
std::vector<Polygon2D_Points> triangulate(const Polygon2D_Points& polygon);

}  // namespace Geometry2D
