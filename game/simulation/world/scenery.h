// A piece of drawn scenery made of simple shapes (rectangles, polygons, circles, lines) in its
// local frame, drawn in the order they were added: walls, floors, furniture, trees, the street.
#pragma once

#include <vector>

#include "engine/scene/node_2d.h"

class Scenery : public Node2D {
    OBJ_CLASS(Scenery, Node2D)

public:
    Scenery& rect(const Rect2& r, const Color& c);
    Scenery& poly(std::vector<Vector2> points, const Color& c);
    Scenery& circle(Vector2 center, double radius, const Color& c);
    Scenery& line(Vector2 from, Vector2 to, const Color& c, double width = 2.0);
    // An outline around a rectangle.
    Scenery& frame(const Rect2& r, const Color& c, double width = 2.0);
    // A filled rectangle with an outline: a window pane, a picture.
    Scenery& framed(const Rect2& r, const Color& fill, const Color& border, double width);
    // A table or bench: the top and, under its ends (10 in from each side), two legs of leg size.
    Scenery& table(const Rect2& top, Vector2 leg, const Color& top_color, const Color& leg_color);

    size_t get_shape_count() const { return shapes_.size(); }

    void _draw(Renderer& r) override;

private:
    struct Shape {
        enum Kind { RECT, POLY, CIRCLE, LINE, FRAME } kind;
        std::vector<Vector2> points;  // rect: position and size; circle: centre and (radius, 0)
        Color color;
        double width = 1.0;
    };
    std::vector<Shape> shapes_;
};

// Colours given as "#rrggbb".
Color hex(const char* html, double alpha = 1.0);
