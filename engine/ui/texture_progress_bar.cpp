/*
 * Draws a progress value as up to three stacked pictures, the middle one cut to the current ratio.
 * _draw handles the four straight directions by shrinking a source and a destination rectangle
 * together, and the two circular ones by texturing the outline that radial_polygon returns. Both
 * paths read get_as_ratio afresh, so nothing is cached between draws.
 */
#include "engine/ui/texture_progress_bar.h"

#include <algorithm>
#include <cmath>

REGISTER_CLASS(TextureProgressBar);

namespace {
constexpr double PI = 3.14159265358979323846;
}

TextureProgressBar::TextureProgressBar() {
    set_mouse_filter(MOUSE_FILTER_PASS);
    set_step(0.01);
}

// The first valid picture in the order under, progress, over sets the size; the sizes are not
// combined. Stretched pictures follow the control, so they ask for no room.
Vector2 TextureProgressBar::_get_minimum_size() const {
    if (nine_patch_stretch) return {};
    for (const Ref<Texture>* t : {&texture_under, &texture_progress, &texture_over})
        if (t->is_valid()) return (*t)->get_size();
    return {};
}

std::vector<Vector2> TextureProgressBar::radial_polygon(Vector2 size) const {
    double ratio = get_as_ratio();
    if (ratio <= 0) return {};
    // The ratio scales the allowed sweep: 180 degrees at a ratio of 0.5 gives 90.
    double sweep = std::clamp(radial_fill_degrees, 0.0, 360.0) * ratio;
    double dir = fill_mode == FILL_COUNTER_CLOCKWISE ? -1.0 : 1.0;
    Vector2 c = size / 2;
    // A ray from the centre, swept in small steps, clipped to the rectangle.
    auto edge_point = [&](double deg) {
        double a = (deg - 90.0) * PI / 180.0;  // 0 degrees points up
        Vector2 d(std::cos(a), std::sin(a));
        // Distance along the ray to the vertical side it faces; ty is the same for the horizontal
        // side, and the nearer one is the hit. In a 100 by 100 box, 0 degrees gives 50 upwards and
        // lands on (50, 0). A zero component never meets its side, so 1e18 lets the other win.
        double tx = d.x != 0 ? (d.x > 0 ? (size.x - c.x) / d.x : -c.x / d.x) : 1e18;
        double ty = d.y != 0 ? (d.y > 0 ? (size.y - c.y) / d.y : -c.y / d.y) : 1e18;
        return c + d * std::min(tx, ty);
    };
    std::vector<Vector2> pts{c};
    // A step spans at most 5 degrees: a 90 degree sweep takes 18 steps and adds 19 edge points
    // after the centre.
    int steps = std::max(2, int(std::ceil(sweep / 5.0)));
    for (int i = 0; i <= steps; ++i) pts.push_back(edge_point(radial_initial_angle + dir * sweep * i / steps));
    return pts;
}

void TextureProgressBar::_draw(Renderer& renderer) {
    Vector2 size = get_size();
    auto dest_for = [&](const Ref<Texture>& t) {
        return nine_patch_stretch ? Rect2(Vector2(), size) : Rect2(Vector2(), t->get_size());
    };
    if (texture_under.is_valid()) renderer.draw_texture_rect(texture_under, dest_for(texture_under), tint_under);
    if (texture_progress.is_valid()) {
        Rect2 dest = dest_for(texture_progress);
        Vector2 ts = texture_progress->get_size();
        double r = get_as_ratio();
        switch (fill_mode) {
            case FILL_LEFT_TO_RIGHT:
            case FILL_RIGHT_TO_LEFT:
            case FILL_TOP_TO_BOTTOM:
            case FILL_BOTTOM_TO_TOP: {
                // Source and destination shrink by the same ratio, so the picture is revealed and
                // not squeezed. Right to left at 0.25, a picture 200 wide drawn at its own size
                // shows its last 50 units, from x = 150, at x = 150.
                Rect2 src(Vector2(), ts), d = dest;
                bool horizontal = fill_mode == FILL_LEFT_TO_RIGHT || fill_mode == FILL_RIGHT_TO_LEFT;
                if (horizontal) {
                    src.size.x = ts.x * r;
                    d.size.x = dest.size.x * r;
                    if (fill_mode == FILL_RIGHT_TO_LEFT) {
                        src.position.x = ts.x - src.size.x;
                        d.position.x = dest.end().x - d.size.x;
                    }
                } else {
                    src.size.y = ts.y * r;
                    d.size.y = dest.size.y * r;
                    if (fill_mode == FILL_BOTTOM_TO_TOP) {
                        src.position.y = ts.y - src.size.y;
                        d.position.y = dest.end().y - d.size.y;
                    }
                }
                if (d.size.x > 0 && d.size.y > 0)
                    renderer.draw_texture_rect_region(texture_progress, d, src, tint_progress);
                break;
            }
            case FILL_CLOCKWISE:
            case FILL_COUNTER_CLOCKWISE: {
                // A complete circle covers the whole rectangle, so the polygon is skipped.
                if (r >= 1.0 && radial_fill_degrees >= 360.0) {
                    renderer.draw_texture_rect(texture_progress, dest, tint_progress);
                    break;
                }
                std::vector<Vector2> pts = radial_polygon(dest.size);
                if (pts.size() < 3) break;
                std::vector<Vector2> uvs;
                for (Vector2& p : pts) {
                    // Texture coordinates are fractions of the drawn size, so they are taken
                    // before the point is shifted by dest.position.
                    uvs.push_back(Vector2(p.x / dest.size.x, p.y / dest.size.y));
                    p += dest.position;
                }
                renderer.draw_textured_polygon(texture_progress, pts, uvs, tint_progress);
                break;
            }
        }
    }
    if (texture_over.is_valid()) renderer.draw_texture_rect(texture_over, dest_for(texture_over), tint_over);
}

void TextureProgressBar::bind_members(ClassBinder& b) {
    b.property("texture_under", &TextureProgressBar::texture_under);
    b.property("texture_progress", &TextureProgressBar::texture_progress);
    b.property("texture_over", &TextureProgressBar::texture_over);
    b.property("fill_mode", &TextureProgressBar::fill_mode);
    b.property("tint_progress", &TextureProgressBar::tint_progress);
    b.property("radial_initial_angle", &TextureProgressBar::radial_initial_angle);
    b.property("radial_fill_degrees", &TextureProgressBar::radial_fill_degrees);
}
