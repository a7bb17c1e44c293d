#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/headless_renderer.h"

TEST(RenderPrimitives, NinePatchKeepsCornersAndShrinksThemWhenSmall) {
    std::vector<uint8_t> px(30 * 30 * 4, 255);
    Ref<Texture> tex = Texture::create_from_rgba(30, 30, px.data(), "frame");
    ASSERT_FALSE(tex->is_missing());
    HeadlessRenderer r;
    r.set_recording(true);

    r.begin_frame();
    r.draw_nine_patch(tex, Rect2(100, 100, 200, 60), Rect2(), 10, 10, 10, 10);
    r.end_frame();
    ASSERT_EQ(r.commands().size(), 9u);
    EXPECT_EQ(r.commands()[0].rect, Rect2(100, 100, 10, 10));  // top-left corner unscaled
    EXPECT_EQ(r.commands()[4].rect, Rect2(110, 110, 180, 40));  // centre stretched
    EXPECT_EQ(r.commands()[8].rect, Rect2(290, 150, 10, 10));   // bottom-right corner

    // Narrower than both corners: they shrink together, no negative middle.
    r.begin_frame();
    r.draw_nine_patch(tex, Rect2(0, 0, 10, 40), Rect2(), 10, 10, 10, 10, Color(1, 1, 1, 1), false);
    r.end_frame();
    for (const auto& c : r.commands()) {
        EXPECT_GE(c.rect.size.x, 0);
        EXPECT_LE(c.rect.end().x, 10.0 + 1e-9);
    }
    EXPECT_EQ(r.commands().size(), 6u);  // the middle column vanished; no centre drawn
}

TEST(RenderPrimitives, TransformsModulateAndDegenerateInput) {
    HeadlessRenderer r;
    r.set_recording(true);
    r.begin_frame();
    r.set_modulate(Color(1, 1, 1, 0.5));
    r.set_transform(Transform2D::make({50, 50}, M_PI / 4, {2, 2}));
    r.draw_rect(Rect2(0, 0, 10, 10), Color(1, 0, 0, 1));  // rotated: a filled polygon
    r.set_transform(Transform2D::scaling({0, 0}));
    r.draw_rect(Rect2(0, 0, 10, 10), Color(1, 0, 0, 1));
    r.draw_circle({0, 0}, 5, Color(1, 1, 1, 1));
    r.set_transform(Transform2D::scaling({1e300, 1e300}));
    r.draw_polygon({{0, 0}, {10, 0}, {0, 10}}, Color(1, 1, 1, 1));
    r.draw_string(Ref<Font>(), {0, 0}, "x", 16);
    r.end_frame();
    ASSERT_GE(r.commands().size(), 1u);
    const auto& rot = r.commands()[0];
    EXPECT_EQ(rot.kind, HeadlessRenderer::Command::POLYGON);
    EXPECT_EQ(rot.color, Color(1, 0, 0, 0.5));
    // The square's diagonal (20 * sqrt 2) stands upright, centred below the origin.
    EXPECT_NEAR(rot.rect.size.y, 20 * std::sqrt(2.0), 1.5);
    EXPECT_NEAR(rot.rect.position.x + rot.rect.size.x / 2, 50, 1.0);
}
