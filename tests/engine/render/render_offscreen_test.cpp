#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/sdl_renderer.h"

namespace {

bool bright(const Color& c) { return c.r > 0.5 && c.g > 0.5 && c.b > 0.5; }

int bright_pixels(const SdlRenderer& r, const Rect2& area) {
    int n = 0;
    Color c;
    for (int y = int(area.position.y); y < int(area.end().y); ++y)
        for (int x = int(area.position.x); x < int(area.end().x); ++x)
            if (r.get_pixel(x, y, c) && bright(c)) ++n;
    return n;
}

}  // namespace

TEST(RenderOffscreen, FilledRectTextAndMissingPictureLandWhereDrawn) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (Font::find_default_path().empty()) GTEST_SKIP() << "no CJK font installed";
    String error;
    auto r = SdlRenderer::create_offscreen(&error);
    ASSERT_TRUE(r) << error;

    Ref<Font> font = Font::get_default();
    const String text = "你好 Hello";
    Vector2 text_size = font->get_string_size(text, 32);
    ASSERT_GT(text_size.x, 100);

    r->begin_frame(Color(0, 0, 0, 1));
    r->draw_rect(Rect2(100, 100, 200, 80), Color(1, 0, 0, 1));
    r->set_transform(Transform2D::translation({400, 300}));
    r->draw_string(font, {0, 0}, text, 32, Color(1, 1, 1, 1));
    r->set_transform(Transform2D());
    r->draw_texture_rect(TextureCache::load("res://no/such/picture.png"), Rect2(800, 100, 120, 60));
    r->end_frame();

    Color c;
    ASSERT_TRUE(r->get_pixel(150, 140, c));
    EXPECT_EQ(c, Color(1, 0, 0, 1));
    ASSERT_TRUE(r->get_pixel(99, 99, c));
    EXPECT_EQ(c, Color(0, 0, 0, 1));
    ASSERT_TRUE(r->get_pixel(301, 181, c));
    EXPECT_EQ(c, Color(0, 0, 0, 1));

    // Text: lit pixels inside its measured box, in both the CJK and the Latin half, none around it.
    Rect2 box(400, 300, text_size.x, text_size.y);
    EXPECT_GT(bright_pixels(*r, Rect2(box.position, {box.size.x * 0.3, box.size.y})), 30);
    EXPECT_GT(bright_pixels(*r, Rect2(box.position + Vector2(box.size.x * 0.5, 0), {box.size.x * 0.5, box.size.y})), 30);
    EXPECT_EQ(bright_pixels(*r, Rect2(380, 260, box.size.x + 40, 38)), 0);
    EXPECT_EQ(bright_pixels(*r, Rect2(380, box.end().y + 2, box.size.x + 40, 30)), 0);

    // The missing picture is a tinted box, not nothing.
    ASSERT_TRUE(r->get_pixel(860, 150, c));
    EXPECT_GT(c.r, 0.1);
    EXPECT_GT(c.b, 0.1);
    EXPECT_LT(c.g, c.r);

    // The same text again comes from the cache.
    size_t cached = r->text_cache_size();
    r->begin_frame();
    r->draw_string(font, {400, 300}, text, 32, Color(1, 1, 1, 1));
    r->end_frame();
    EXPECT_EQ(r->text_cache_size(), cached);

    std::filesystem::path png = std::filesystem::temp_directory_path() / "lifesim_render_offscreen_test.png";
    ASSERT_TRUE(r->save_png(png.string(), &error)) << error;
    EXPECT_GT(std::filesystem::file_size(png), 100u);
    std::filesystem::remove(png);
}

TEST(RenderOffscreen, MissingFontIsAClearError) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_FALSE(Font::load("/no/such/font.ttc"));
}
