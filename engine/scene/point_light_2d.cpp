#include "engine/scene/point_light_2d.h"

#include <algorithm>
#include <cmath>
#include <vector>

REGISTER_CLASS(PointLight2D);

namespace {

// Rings from the outside in, each faint: together they fall off softly towards the edge.
constexpr int RINGS = 16;
constexpr double RING_ALPHA = 0.035;

// The glow of `RINGS` rings laid over each other, radius pixels from the centre to the edge: a
// pixel at distance d is covered by the rings whose radius reaches it.
Ref<Texture> make_glow(int radius, const Color& c) {
    const int size = 2 * radius;
    std::vector<uint8_t> px(size_t(size) * size_t(size) * 4, 0);
    // The alpha of k rings over each other, and the squared radius of each ring in pixels.
    const double ring_alpha = std::clamp(c.a, 0.0, 1.0);
    uint8_t alpha[RINGS + 1];
    double ring_r2[RINGS];
    for (int k = 0; k <= RINGS; ++k) alpha[k] = uint8_t(std::lround((1.0 - std::pow(1.0 - ring_alpha, k)) * 255));
    for (int i = 0; i < RINGS; ++i) {
        const double r = radius * (1.0 - 0.9 * double(i) / RINGS);
        ring_r2[i] = r * r;
    }
    const auto channel = [](double v) { return uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    const uint8_t red = channel(c.r), green = channel(c.g), blue = channel(c.b);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double dx = x + 0.5 - radius, dy = y + 0.5 - radius, d2 = dx * dx + dy * dy;
            int covering = 0;
            while (covering < RINGS && d2 <= ring_r2[covering]) ++covering;
            if (covering == 0) continue;
            uint8_t* p = &px[(size_t(y) * size_t(size) + size_t(x)) * 4];
            p[0] = red;
            p[1] = green;
            p[2] = blue;
            p[3] = alpha[covering];
        }
    return Texture::create_from_rgba(size, size, px.data(), "point light glow");
}

}  // namespace

void PointLight2D::_draw(Renderer& r) {
    if (!enabled || energy <= 0.0) return;
    if (texture.is_valid() && !texture->is_missing()) {
        const Vector2 size = texture->get_size() * texture_scale;
        Color c = color;
        const double strength = std::min(1.0, energy);
        c = Color(c.r * strength, c.g * strength, c.b * strength, c.a);
        r.set_additive(true);
        r.draw_texture_rect(texture, Rect2(offset * texture_scale - size / 2, size), c);
        r.set_additive(false);
        return;
    }
    if (radius <= 0.0) return;
    const double reach = radius * std::min(1.5, 0.6 + 0.4 * energy);
    Color c = color;
    c.a = color.a * RING_ALPHA;
    // Round, so only the screen scale matters. Drawn unscaled at the screen's pixel size up to
    // MAX_GLOW_RADIUS, scaled up beyond it; the size steps geometrically so that a changing energy
    // or zoom rarely asks for another glow. Below full energy the faint rings fade almost in
    // proportion, so the strength fades the whole glow.
    const Transform2D t = r.get_transform();
    const Vector2 scale = t.get_scale();
    const double exact = reach * std::max(std::abs(scale.x), std::abs(scale.y));
    const int pixels = glow_radius_for(exact);
    if (pixels <= 0) return;
    const int made = std::min(pixels, MAX_GLOW_RADIUS);
    if (!glow_.is_valid() || made != glow_radius_ || c != glow_color_) {
        glow_ = shared_glow(made, c);
        glow_radius_ = made;
        glow_color_ = c;
    }
    r.set_transform(Transform2D::translation(t.get_origin()));
    const Color strength(1, 1, 1, std::min(1.0, energy));
    if (made == pixels)
        r.draw_texture(glow_, Vector2(-pixels, -pixels), strength);
    else
        r.draw_texture_rect(glow_, Rect2(-pixels, -pixels, 2.0 * pixels, 2.0 * pixels), strength);
    r.set_transform(t);
}

int PointLight2D::glow_radius_for(double exact) {
    if (!(exact >= RADIUS_STEP)) return 0;
    // Steps of an eighth: 8, 16, 24, ..., 64, 72, 80, 88, 96, 112, ...
    const double step = std::max<double>(RADIUS_STEP, std::exp2(std::floor(std::log2(exact))) / 8);
    const int s = int(std::lround(step / RADIUS_STEP)) * RADIUS_STEP;
    return int(std::lround(exact / s)) * s;
}

Ref<Texture> PointLight2D::shared_glow(int pixels, const Color& c) {
    struct Entry {
        int pixels;
        Color color;
        Ref<Texture> glow;
    };
    // Most recently used first; the lights of a world use a handful. Never destroyed: a texture
    // must not outlive the texture bookkeeping it reports to at exit.
    static auto& glows = *new std::vector<Entry>();
    for (size_t i = 0; i < glows.size(); ++i)
        if (glows[i].pixels == pixels && glows[i].color == c) {
            std::rotate(glows.begin(), glows.begin() + i, glows.begin() + i + 1);
            return glows.front().glow;
        }
    glows.insert(glows.begin(), Entry{pixels, c, make_glow(pixels, c)});
    if (glows.size() > MAX_SHARED_GLOWS) glows.pop_back();
    return glows.front().glow;
}

void PointLight2D::bind_members(ClassBinder& b) {
    b.property("color", &PointLight2D::color);
    b.property("energy", &PointLight2D::energy);
    b.property("radius", &PointLight2D::radius);
    b.property("enabled", &PointLight2D::enabled);
    b.property("offset", &PointLight2D::offset);
    b.property("texture_scale", &PointLight2D::texture_scale);
    b.property("range_item_cull_mask", &PointLight2D::range_item_cull_mask);
    b.property("shadow_enabled", &PointLight2D::shadow_enabled);
    b.property("shadow_item_cull_mask", &PointLight2D::shadow_item_cull_mask);
}
