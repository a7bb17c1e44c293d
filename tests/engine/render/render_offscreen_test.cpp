/*
 * Draws known shapes through the renderer and compares the resulting pixels with values worked out
 * by hand. The first test runs one scene on an offscreen and a window renderer, saves it as PNG
 * and reads it back through Frame, so saving is covered as well. The light test reads pixels
 * straight from the renderer and compares them with a glow computed from distance and energy. Both
 * set SDL's dummy video driver before creating a renderer, so no display is needed, and read
 * pixels only after end_frame.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/render/sdl_renderer.h"
#include "engine/scene/point_light_2d.h"

namespace {

// The frame as written to PNG, read back pixel by pixel.
class Frame {
public:
    // Converts whatever layout the PNG loads as to 32 bits per pixel, which at() relies on. If
    // loading or converting fails, s_ is null and ok() returns false.
    explicit Frame(const String& png) : s_(IMG_Load(png.c_str())) {
        if (s_) {
            SDL_Surface* conv = SDL_ConvertSurfaceFormat(s_, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(s_);
            s_ = conv;
        }
    }
    ~Frame() {
        if (s_) SDL_FreeSurface(s_);
    }
    bool ok() const { return s_ != nullptr; }
    // Call only when ok() is true and with a point inside the picture; neither is checked. Rows
    // are stepped by pitch because they may be padded.
    Color at(int x, int y) const {
        uint32_t px;
        std::memcpy(&px, static_cast<const uint8_t*>(s_->pixels) + size_t(y) * size_t(s_->pitch) + size_t(x) * 4, 4);
        uint8_t r, g, b, a;
        SDL_GetRGBA(px, s_->format, &r, &g, &b, &a);
        return Color::from_rgba8(r, g, b, a);
    }
    // Counts pixels whose three channels all exceed one half, so white text counts but pure red or
    // green does not. The far edges are excluded and fractional edges are cut to whole pixels.
    int bright(const Rect2& area) const {
        int n = 0;
        for (int y = int(area.position.y); y < int(area.end().y); ++y)
            for (int x = int(area.position.x); x < int(area.end().x); ++x) {
                Color c = at(x, y);
                n += c.r > 0.5 && c.g > 0.5 && c.b > 0.5;
            }
        return n;
    }

private:
    SDL_Surface* s_;
};

}  // namespace

TEST(RenderOffscreen, FilledRectTextClipAndMissingPictureLandWhereDrawn) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (Font::find_default_path().empty()) GTEST_SKIP() << "no CJK font installed";
    // The offscreen surface writes most pixels itself; the window goes through SDL's renderer.
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<SdlRenderer>(String*)>>> backends = {
        {"offscreen", [](String* e) { return SdlRenderer::create_offscreen(e); }},
        {"window", [](String* e) { return SdlRenderer::create_window("render test", e); }},
    };
    for (const auto& [name, make] : backends) {
        SCOPED_TRACE(name);
        String error;
        std::unique_ptr<SdlRenderer> r = make(&error);
        ASSERT_TRUE(r) << error;

        Ref<Font> font = Font::get_default();
        const String text = "你好 Hello";
        Vector2 text_size = font->get_string_size(text, 32);
        ASSERT_GT(text_size.x, 100);

        r->begin_frame(Color(0, 0, 0, 1));
        r->draw_rect(Rect2(100, 100, 200, 80), Color(1, 0, 0, 1));
        // Moves the text's origin to (400, 300), where the box below expects it. The reset after
        // it keeps the later shapes in screen coordinates.
        r->set_transform(Transform2D::translation({400, 300}));
        r->draw_string(font, {0, 0}, text, 32, Color(1, 1, 1, 1));
        r->set_transform(Transform2D());
        r->draw_texture_rect(TextureCache::load("res://no/such/picture.png"), Rect2(800, 100, 120, 60));
        // Clipped: only the part inside the clip lands, opaque or translucent.
        r->push_clip_rect(Rect2(100, 500, 50, 50));
        r->draw_rect(Rect2(80, 480, 200, 200), Color(0, 1, 0, 1));
        // Half-transparent blue over opaque green leaves 0.5 of each, which the mixed pixel is
        // checked for.
        r->draw_rect(Rect2(80, 480, 200, 200), Color(0, 0, 1, 0.5));
        r->pop_clip_rect();
        r->end_frame();

        // One file per process: test runs of other checkouts share the temp folder.
        std::filesystem::path png = std::filesystem::temp_directory_path() /
                                    ("lifesim_render_offscreen_test_" + std::to_string(getpid()) + ".png");
        ASSERT_TRUE(r->save_png(png.string(), &error)) << error;
        Frame f(png.string());
        // The frame is already in memory, so the file can go before the checks, and a failing one
        // leaves nothing behind.
        std::filesystem::remove(png);
        ASSERT_TRUE(f.ok());

        EXPECT_EQ(f.at(150, 140), Color(1, 0, 0, 1));
        // The rectangle covers x 100 to 299 and y 100 to 179, so this point and the next lie just
        // beyond opposite corners.
        EXPECT_EQ(f.at(99, 99), Color(0, 0, 0, 1));
        EXPECT_EQ(f.at(301, 181), Color(0, 0, 0, 1));

        Color mixed = f.at(120, 520);
        EXPECT_NEAR(mixed.g, 0.5, 0.02);
        EXPECT_NEAR(mixed.b, 0.5, 0.02);
        // The clip keeps x 100 to 149 and y 500 to 549. These points sit one pixel past each side
        // but within the unclipped rectangles, so they would be coloured if the clip failed.
        for (Vector2 outside : {Vector2(99, 520), Vector2(150, 520), Vector2(120, 499), Vector2(120, 550)})
            EXPECT_EQ(f.at(int(outside.x), int(outside.y)), Color(0, 0, 0, 1)) << outside.x << "," << outside.y;

        // Text: lit pixels inside its measured box, in both the CJK and the Latin half, none around it.
        Rect2 box(400, 300, text_size.x, text_size.y);
        EXPECT_GT(f.bright(Rect2(box.position, {box.size.x * 0.3, box.size.y})), 30);
        EXPECT_GT(f.bright(Rect2(box.position + Vector2(box.size.x * 0.5, 0), {box.size.x * 0.5, box.size.y})), 30);
        EXPECT_EQ(f.bright(Rect2(380, 260, box.size.x + 40, 38)), 0);
        EXPECT_EQ(f.bright(Rect2(380, box.end().y + 2, box.size.x + 40, 30)), 0);

        // The missing picture is a tinted box, not nothing.
        Color tinted = f.at(860, 150);
        // The frame was cleared to black, so any red or blue here was drawn by the placeholder.
        EXPECT_GT(tinted.r, 0.1);
        EXPECT_GT(tinted.b, 0.1);
        EXPECT_LT(tinted.g, tinted.r);

        // The same text again comes from the cache.
        size_t cached = r->text_cache_size();
        r->begin_frame();
        r->draw_string(font, {400, 300}, text, 32, Color(1, 1, 1, 1));
        r->end_frame();
        // Same font, text, size and colour, so no new entry is added, even though the position now
        // comes from the argument and not the transform.
        EXPECT_EQ(r->text_cache_size(), cached);
    }
}

TEST(RenderOffscreen, MissingFontIsAClearError) { EXPECT_FALSE(Font::load("/no/such/font.ttc")); }

TEST(RenderOffscreen, ALightGlowsLikeItsStackOfFaintRings) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    String error;
    auto renderer = SdlRenderer::create_offscreen(&error);
    ASSERT_TRUE(renderer) << error;
    const Color bg(0.1, 0.1, 0.2, 1.0);
    PointLight2D light;
    light.color = Color(1.0, 0.8, 0.4, 1.0);
    light.radius = 100;
    for (double energy : {1.0, 0.5}) {
        SCOPED_TRACE(energy);
        light.energy = energy;
        renderer->begin_frame(bg);
        // Zoomed out a little, as the home camera is: the glow follows the screen size.
        renderer->set_transform(Transform2D::make({400, 300}, 0.0, {0.8, 0.8}));
        light._draw(*renderer);
        renderer->end_frame();
        // The glow's radius on screen, with 0.8 as the zoom: energy 1 gives 100 * 1.0 * 0.8 = 80
        // pixels, energy 0.5 gives 100 * 0.8 * 0.8 = 64.
        const double reach_px = 100 * std::min(1.5, 0.6 + 0.4 * energy) * 0.8;
        for (double f : {0.0, 0.3, 0.6, 0.9, 1.1}) {
            SCOPED_TRACE(f);
            // The rings' alpha stacked over the background at this distance.
            int covering = 0;
            // Sixteen rings shrink from the full reach to about 0.16 of it, and a point is covered
            // by each ring at least as wide as its distance. The centre gets all 16, f = 0.6 gets
            // 8, and f = 1.1 gets none, leaving plain background.
            for (int i = 0; i < 16; ++i) covering += f <= 1.0 - 0.9 * i / 16.0;
            // Each ring lets 1 - 0.035 * energy of what lies under it through, so the layers
            // multiply. At the centre with energy 1, a = 1 - 0.965^16, about 0.43, which lifts red
            // from 0.1 to about 0.49.
            const double a = 1.0 - std::pow(1.0 - 0.035 * std::min(1.0, energy), covering);
            Color c;
            ASSERT_TRUE(renderer->get_pixel(400 + int(f * reach_px), 300, c));
            EXPECT_NEAR(c.r, bg.r + (light.color.r - bg.r) * a, 0.03);
            EXPECT_NEAR(c.b, bg.b + (light.color.b - bg.b) * a, 0.03);
        }
    }
}
