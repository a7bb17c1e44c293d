/*
 * Paints three price marks into one RGBA image in memory and draws the chosen one stretched over
 * the control. The region table ties the two halves together: the painter fills the same named
 * rectangles that the drawing later samples. Setting a badge stores its rectangle and asks for a
 * redraw, while the image is made on first use and then shared by every badge.
 */
#include "game/interface/item_grid/item_badge.h"

#include <cmath>
#include <vector>

#include "engine/render/renderer.h"
#include "game/interface/game_theme.h"

namespace {

struct Region {
    const char* name;
    Rect2 rect;
};
// The painter relies on these lying inside the 912 by 522 image: the last one ends at x 846 + 63 =
// 909 and y 462 + 58 = 520.
const Region REGIONS[] = {
    {"Equal", Rect2(715, 462, 63, 58)},
    {"Expensive", Rect2(781, 462, 63, 58)},
    {"Cheap", Rect2(846, 462, 63, 58)},
};

enum class Mark { EQUAL, UP, DOWN };

// A rounded tile in the colour with a white mark: two bars, an up or a down arrow.
void paint(std::vector<uint8_t>& px, int width, const Rect2& r, Color color, Mark mark) {
    const double radius = 12;
    const double cx = r.position.x + r.size.x / 2, cy = r.position.y + r.size.y / 2;
    for (int y = int(r.position.y); y < int(r.end().y); ++y)
        for (int x = int(r.position.x); x < int(r.end().x); ++x) {
            // How far the pixel lies outside the tile's inner area, inset by the radius. Along a
            // straight edge just one of the two is above zero, so only corners are cut: at the
            // first tile's pixel (715, 462) both are 12, and 288 > 144 leaves it transparent.
            const double dx = std::max({r.position.x + radius - x, 0.0, x - (r.end().x - 1 - radius)});
            const double dy = std::max({r.position.y + radius - y, 0.0, y - (r.end().y - 1 - radius)});
            if (dx * dx + dy * dy > radius * radius) continue;
            const double u = x - cx, v = y - cy;
            bool white = false;
            switch (mark) {
                case Mark::EQUAL:
                    white = std::fabs(u) < 14 && (std::fabs(v + 7) < 3.5 || std::fabs(v - 7) < 3.5);
                    break;
                case Mark::UP:
                    // y grows downward, so the tip is at v = -16 and the head widens to a
                    // half-width of 18 * 0.9 = 16.2 where the shaft starts.
                    white =
                        (v > -16 && v < 2 && std::fabs(u) < (v + 16) * 0.9) || (v >= 2 && v < 16 && std::fabs(u) < 5);
                    break;
                case Mark::DOWN:
                    white =
                        (v < 16 && v > -2 && std::fabs(u) < (16 - v) * 0.9) || (v <= -2 && v > -16 && std::fabs(u) < 5);
                    break;
            }
            const Color c = white ? Color(1, 1, 1, 1) : color;
            uint8_t* p = &px[size_t((y * width + x) * 4)];
            p[0] = c.r8();
            p[1] = c.g8();
            p[2] = c.b8();
            p[3] = 255;
        }
}

}  // namespace

Rect2 ItemBadge::region_of(const String& name) {
    for (const Region& r : REGIONS)
        if (name == r.name) return r.rect;
    return Rect2();
}

const Ref<Texture>& ItemBadge::atlas() {
    static Ref<Texture> texture;
    // The theme's colours are read on the first call only; a later palette change does not reach
    // the finished image.
    if (texture.is_valid()) return texture;
    const int width = 912, height = 522;
    std::vector<uint8_t> px(size_t(width * height * 4), 0);
    paint(px, width, region_of("Equal"), GameTheme::palette("text_dim"), Mark::EQUAL);
    paint(px, width, region_of("Expensive"), GameTheme::palette("error"), Mark::UP);
    paint(px, width, region_of("Cheap"), GameTheme::palette("success"), Mark::DOWN);
    texture = Texture::create_from_rgba(width, height, px.data(), "item_badge_atlas");
    return texture;
}

void ItemBadge::set_badge(const String& name) {
    badge_ = name;
    region_ = region_of(name);
    queue_redraw();
}

void ItemBadge::_draw(Renderer& renderer) {
    // An unknown name, or none set yet, leaves a zero-sized region.
    if (region_.size.x <= 0) return;
    renderer.draw_texture_rect_region(atlas(), Rect2(Vector2(), get_size()), region_);
}

void ItemBadge::bind_members(ClassBinder& b) {
    b.property("badge", &ItemBadge::get_badge, &ItemBadge::set_badge, PROPERTY_NONE);
}

REGISTER_CLASS(ItemBadge);
