/*
 * Records shapes in a list and replays it in _draw, so a later shape covers an earlier one. The
 * builder methods return the object itself for chaining, and the composite ones are built from the
 * basic ones. What a shape's points mean depends on its kind, so a builder and its case in _draw
 * must change together.
 */
#include "game/simulation/world/scenery.h"

REGISTER_CLASS(Scenery);

Color hex(const char* html, double alpha) {
    Color c = Color::from_html(html);
    // The argument replaces whatever alpha the parsed colour had.
    c.a = alpha;
    return c;
}

Scenery& Scenery::rect(const Rect2& r, const Color& c) {
    shapes_.push_back({Shape::RECT, {r.position, r.size}, c});
    return *this;
}

Scenery& Scenery::poly(std::vector<Vector2> points, const Color& c) {
    shapes_.push_back({Shape::POLY, std::move(points), c});
    return *this;
}

Scenery& Scenery::circle(Vector2 center, double radius, const Color& c) {
    // The radius travels as the x of a second point, which _draw reads back as points[1].x.
    shapes_.push_back({Shape::CIRCLE, {center, Vector2(radius, 0)}, c});
    return *this;
}

Scenery& Scenery::line(Vector2 from, Vector2 to, const Color& c, double width) {
    shapes_.push_back({Shape::LINE, {from, to}, c, width});
    return *this;
}

Scenery& Scenery::frame(const Rect2& r, const Color& c, double width) {
    shapes_.push_back({Shape::FRAME, {r.position, r.size}, c, width});
    return *this;
}

Scenery& Scenery::framed(const Rect2& r, const Color& fill, const Color& border, double width) {
    // The fill goes first so that the outline lies on top of it.
    return rect(r, fill).frame(r, border, width);
}

// With a top at (0, 20) sized 100 by 8 and legs 6 by 30, the legs start at y 28, at x 10 and x 84;
// the right one ends at 90, 10 short of the edge.
Scenery& Scenery::table(const Rect2& top, Vector2 leg, const Color& top_color, const Color& leg_color) {
    constexpr double INSET = 10;
    const double y = top.end().y;
    return rect(top, top_color)
        .rect(Rect2(top.position.x + INSET, y, leg.x, leg.y), leg_color)
        .rect(Rect2(top.end().x - INSET - leg.x, y, leg.x, leg.y), leg_color);
}

void Scenery::_draw(Renderer& r) {
    for (const Shape& s : shapes_) {
        switch (s.kind) {
            case Shape::RECT:
                r.draw_rect(Rect2(s.points[0], s.points[1]), s.color);
                break;
            case Shape::POLY:
                r.draw_polygon(s.points, s.color);
                break;
            case Shape::CIRCLE:
                r.draw_circle(s.points[0], s.points[1].x, s.color);
                break;
            case Shape::LINE:
                r.draw_line(s.points[0], s.points[1], s.color, s.width);
                break;
            case Shape::FRAME:
                r.draw_rect(Rect2(s.points[0], s.points[1]), s.color, false, s.width);
                break;
        }
    }
}
