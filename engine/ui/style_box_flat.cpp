/*
 * Paints a box with corners, borders and a shadow, choosing the cheapest drawing that fits. draw()
 * applies the expand margins, caps the radii, lays the shadow down first and then takes the first
 * matching case: plain rectangles for square corners, fill_rounded for even ones, and polygons or
 * a thick line from rounded_outline for the rest. The cases return early, so their order matters:
 * later ones rely on what earlier ones ruled out. Corner and Side both run clockwise, and the
 * loops over four depend on that.
 */
#include "engine/ui/style_box_flat.h"

#include <algorithm>
#include <array>
#include <cmath>

REGISTER_CLASS(StyleBoxFlat);

namespace {

constexpr double PI = 3.14159265358979323846;

// Outline of a rounded rectangle, clockwise from the top-left corner's arc.
std::vector<Vector2> rounded_outline(const Rect2& r, const double radius[4]) {
    std::vector<Vector2> pts;
    // Arc centres in Corner order. With a radius of 0 the centre is the corner itself, so the loop
    // pushes it as a single point.
    const Vector2 centers[4] = {
        {r.position.x + radius[0], r.position.y + radius[0]},
        {r.end().x - radius[1], r.position.y + radius[1]},
        {r.end().x - radius[2], r.end().y - radius[2]},
        {r.position.x + radius[3], r.end().y - radius[3]},
    };
    // With y pointing down, growing angles turn clockwise on screen: the top-left arc runs from
    // PI, its leftmost point, to 1.5 * PI, its topmost.
    const double start_angle[4] = {PI, 1.5 * PI, 0.0, 0.5 * PI};
    for (int c = 0; c < 4; ++c) {
        if (radius[c] <= 0.0) {
            pts.push_back(centers[c]);
            continue;
        }
        // Larger arcs get more segments: radius 8 gives 8 / 2 + 2 = 6, so 7 points, and from
        // radius 20 on it stays at 12.
        int steps = std::clamp(int(radius[c] / 2.0) + 2, 3, 12);
        for (int s = 0; s <= steps; ++s) {
            double a = start_angle[c] + (PI / 2.0) * double(s) / steps;
            pts.push_back(centers[c] + Vector2(std::cos(a), std::sin(a)) * radius[c]);
        }
    }
    return pts;
}

// Fills a rounded rectangle whose corners share one radius with one rectangle per pixel row of
// the rounded ends plus one for the middle: far cheaper for the software renderer than polygons.
void fill_rounded(Renderer& renderer, const Rect2& r, double radius, const Color& color) {
    // The radius must be at most half the shorter side, as the callers ensure, or the top and
    // bottom rows would overlap and paint a see-through colour twice.
    radius = std::floor(radius);
    if (radius <= 0.0 || !renderer.get_transform().is_axis_aligned()) {
        if (radius <= 0.0)
            renderer.draw_rect(r, color);
        else
            renderer.draw_polygon(rounded_outline(r, std::array<double, 4>{radius, radius, radius, radius}.data()),
                                  color);
        return;
    }
    double x0 = r.position.x, y0 = r.position.y, x1 = r.end().x, y1 = r.end().y;
    for (int row = 0; row < int(radius); ++row) {
        // dy is the height of the row's middle above the arc's centre, and Pythagoras gives how
        // far the arc lies in from the side. For radius 4 the rows have dy 3.5, 2.5, 1.5 and 0.5,
        // and insets rounded to 2, 1, 0 and 0.
        double dy = radius - row - 0.5;
        double inset = radius - std::sqrt(std::max(0.0, radius * radius - dy * dy));
        inset = std::round(inset);
        double w = x1 - x0 - 2 * inset;
        if (w <= 0) continue;
        renderer.draw_rect(Rect2(x0 + inset, y0 + row, w, 1), color);
        renderer.draw_rect(Rect2(x0 + inset, y1 - row - 1, w, 1), color);
    }
    if (y1 - y0 > 2 * radius) renderer.draw_rect(Rect2(x0, y0 + radius, x1 - x0, y1 - y0 - 2 * radius), color);
}

}  // namespace

void StyleBoxFlat::set_corner_radius_all(int radius) {
    for (int c = 0; c < 4; ++c) set_corner_radius(Corner(c), radius);
}

void StyleBoxFlat::set_border_width_all(int width) {
    for (int s = 0; s < 4; ++s) set_border_width(Side(s), width);
}

void StyleBoxFlat::set_expand_margin_all(double value) {
    for (double& m : expand_margin_) m = value;
}

Rect2 StyleBoxFlat::draw_rect_for(const Rect2& rect) const {
    // Expand margins of 2 on the left and right turn x 10, width 100 into x 8, width 104.
    return {rect.position.x - expand_margin_[SIDE_LEFT], rect.position.y - expand_margin_[SIDE_TOP],
            rect.size.x + expand_margin_[SIDE_LEFT] + expand_margin_[SIDE_RIGHT],
            rect.size.y + expand_margin_[SIDE_TOP] + expand_margin_[SIDE_BOTTOM]};
}

void StyleBoxFlat::draw(Renderer& renderer, const Rect2& rect) const {
    Rect2 r = draw_rect_for(rect);
    if (r.size.x <= 0 || r.size.y <= 0) return;
    // Radii never exceed half of the shorter side.
    double limit = std::min(r.size.x, r.size.y) / 2.0;
    // In a 40 by 20 box the limit is 10, so a corner radius of 16 is drawn as 10.
    double radius[4];
    bool rounded = false;
    for (int c = 0; c < 4; ++c) {
        radius[c] = std::min(double(corner_radius_[c]), limit);
        rounded = rounded || radius[c] > 0;
    }
    if (shadow_size > 0 && shadow_color.a > 0) draw_shadow(renderer, r, radius[0]);
    bool has_border = border_width_[0] || border_width_[1] || border_width_[2] || border_width_[3];

    if (!rounded) {
        if (has_border && border_color.a > 0) {
            double l = border_width_[SIDE_LEFT], t = border_width_[SIDE_TOP];
            double rr = border_width_[SIDE_RIGHT], b = border_width_[SIDE_BOTTOM];
            // Top and bottom strips take the full width and the side strips fit between them, so a
            // see-through border is not painted twice at the corners.
            renderer.draw_rect({r.position.x, r.position.y, r.size.x, t}, border_color);
            renderer.draw_rect({r.position.x, r.end().y - b, r.size.x, b}, border_color);
            renderer.draw_rect({r.position.x, r.position.y + t, l, r.size.y - t - b}, border_color);
            renderer.draw_rect({r.end().x - rr, r.position.y + t, rr, r.size.y - t - b}, border_color);
        }
        if (draw_center && bg_color.a > 0) {
            Rect2 inner = has_border
                              ? Rect2(r.position.x + border_width_[SIDE_LEFT], r.position.y + border_width_[SIDE_TOP],
                                      r.size.x - border_width_[SIDE_LEFT] - border_width_[SIDE_RIGHT],
                                      r.size.y - border_width_[SIDE_TOP] - border_width_[SIDE_BOTTOM])
                              : r;
            if (inner.size.x > 0 && inner.size.y > 0) renderer.draw_rect(inner, bg_color);
        }
        return;
    }

    bool uniform = radius[0] == radius[1] && radius[1] == radius[2] && radius[2] == radius[3];
    bool even_border = border_width_[0] == border_width_[1] && border_width_[1] == border_width_[2] &&
                       border_width_[2] == border_width_[3];
    if (uniform && (!has_border || border_color.a <= 0) && draw_center && bg_color.a > 0) {
        fill_rounded(renderer, r, radius[0], bg_color);
        return;
    }
    // Fills the whole box with the border colour and covers its inside with the background, which
    // works only if the background is opaque. The inner radius shrinks by the border, 8 with a
    // border of 2 giving 6, so both arcs share a centre and the border keeps its width round the
    // corner.
    if (uniform && even_border && has_border && border_color.a > 0 && draw_center && bg_color.a >= 1.0) {
        double w = border_width_[0];
        fill_rounded(renderer, r, radius[0], border_color);
        Rect2 inner = r.grow(-w);
        if (inner.size.x > 0 && inner.size.y > 0)
            fill_rounded(renderer, inner, std::clamp(radius[0] - w, 0.0, std::min(inner.size.x, inner.size.y) / 2),
                         bg_color);
        return;
    }
    if (has_border && border_color.a > 0 && !(draw_center && bg_color.a >= 1.0)) {
        // A border over a see-through centre: a thick line along the outline.
        double w = std::max({border_width_[0], border_width_[1], border_width_[2], border_width_[3]});
        if (draw_center && bg_color.a > 0) renderer.draw_polygon(rounded_outline(r, radius), bg_color);
        // The line is centred on its path, so the path moves in by half the width to keep the
        // outer edge on the box. With uneven borders the widest counts for all sides.
        Rect2 mid = r.grow(-w / 2);
        double mid_radius[4];
        for (int c = 0; c < 4; ++c) mid_radius[c] = std::max(0.0, radius[c] - w / 2);
        renderer.draw_polyline(rounded_outline(mid, mid_radius), border_color, w, true);
        return;
    }
    // The centre is opaque from here on, but the radii or the widths differ, so two polygons are
    // stacked, the inner one covering the border colour.
    if (has_border && border_color.a > 0) {
        renderer.draw_polygon(rounded_outline(r, radius), border_color);
        Rect2 inner(r.position.x + border_width_[SIDE_LEFT], r.position.y + border_width_[SIDE_TOP],
                    r.size.x - border_width_[SIDE_LEFT] - border_width_[SIDE_RIGHT],
                    r.size.y - border_width_[SIDE_TOP] - border_width_[SIDE_BOTTOM]);
        if (draw_center && bg_color.a > 0 && inner.size.x > 0 && inner.size.y > 0) {
            double inner_radius[4];
            double inner_limit = std::min(inner.size.x, inner.size.y) / 2.0;
            for (int c = 0; c < 4; ++c) {
                // Corner c lies between sides c and c + 1: top-left between left and top,
                // bottom-left between bottom and, wrapping round, left. The wider of the two
                // shrinks its radius.
                int bw = std::max(border_width_[c], border_width_[(c + 1) % 4]);
                inner_radius[c] = std::clamp(radius[c] - bw, 0.0, inner_limit);
            }
            renderer.draw_polygon(rounded_outline(inner, inner_radius), bg_color);
        }
        return;
    }
    if (draw_center && bg_color.a > 0) renderer.draw_polygon(rounded_outline(r, radius), bg_color);
}

void StyleBoxFlat::draw_shadow(Renderer& renderer, const Rect2& r, double radius) const {
    // Nested rounded rectangles, each a little smaller and added over the last, so the colour
    // builds up towards the box: a few layers read as soft and stay cheap to fill.
    const int layers = std::clamp(shadow_size / 2, 1, 4);
    // A size of 6 gives 3 layers with a step of 2, grown by 5, 3 and 1 pixels, each with a third
    // of the alpha. The radius grows by the same amount, which keeps the corners concentric.
    const double step = double(shadow_size) / layers;
    Color c = shadow_color;
    c.a = shadow_color.a / layers;
    Rect2 base(r.position + shadow_offset, r.size);
    for (int i = layers; i >= 1; --i) {
        Rect2 layer = base.grow(step * i - step / 2);
        fill_rounded(renderer, layer, radius + step * i - step / 2, c);
    }
}

Ref<StyleBoxFlat> StyleBoxFlat::duplicate() const {
    Ref<StyleBoxFlat> copy = Ref<StyleBoxFlat>::make();
    copy->bg_color = bg_color;
    copy->border_color = border_color;
    copy->draw_center = draw_center;
    copy->shadow_color = shadow_color;
    copy->shadow_size = shadow_size;
    copy->shadow_offset = shadow_offset;
    // Fields are copied by hand, so a new one must be added here too. Content margins are copied
    // as set, not through get_margin: a negative one stays negative and keeps following the copy's
    // border width.
    for (int i = 0; i < 4; ++i) {
        copy->corner_radius_[i] = corner_radius_[i];
        copy->border_width_[i] = border_width_[i];
        copy->expand_margin_[i] = expand_margin_[i];
        copy->set_content_margin(Side(i), get_content_margin(Side(i)));
    }
    return copy;
}

void StyleBoxFlat::bind_members(ClassBinder& b) {
    b.property("bg_color", &StyleBoxFlat::bg_color);
    b.property("border_color", &StyleBoxFlat::border_color);
    b.property("draw_center", &StyleBoxFlat::draw_center);
    b.property("shadow_color", &StyleBoxFlat::shadow_color);
    b.property("shadow_size", &StyleBoxFlat::shadow_size);
    b.property("shadow_offset", &StyleBoxFlat::shadow_offset);
    const char* sides[4] = {"left", "top", "right", "bottom"};
    const char* corners[4] = {"top_left", "top_right", "bottom_right", "bottom_left"};
    for (int i = 0; i < 4; ++i) {
        b.property(String("border_width_") + sides[i], &StyleBoxFlat::get_border_width, &StyleBoxFlat::set_border_width,
                   Side(i));
        b.property(String("expand_margin_") + sides[i], &StyleBoxFlat::get_expand_margin,
                   &StyleBoxFlat::set_expand_margin, Side(i));
        b.property(String("corner_radius_") + corners[i], &StyleBoxFlat::get_corner_radius,
                   &StyleBoxFlat::set_corner_radius, Corner(i));
    }
}

Ref<StyleBoxFlat> StyleBoxFlat::make_flat(Color bg, int radius, int border, Color border_color, double margin_h,
                                          double margin_v) {
    Ref<StyleBoxFlat> s = Ref<StyleBoxFlat>::make();
    s->bg_color = bg;
    s->set_corner_radius_all(radius);
    s->set_border_width_all(border);
    s->border_color = border_color;
    // Explicit margins replace the default that follows the border width, so margin_h and margin_v
    // must already include room for the border. A negative value brings that default back.
    s->set_content_margin(SIDE_LEFT, margin_h);
    s->set_content_margin(SIDE_RIGHT, margin_h);
    s->set_content_margin(SIDE_TOP, margin_v);
    s->set_content_margin(SIDE_BOTTOM, margin_v);
    return s;
}
