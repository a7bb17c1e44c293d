#include <cmath>
#include <gtest/gtest.h>

#include "engine/render/headless_renderer.h"
#include "engine/ui/style_box_flat.h"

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
    EXPECT_EQ(r.commands()[0].rect, Rect2(100, 100, 10, 10));   // top-left corner unscaled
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

TEST(RenderPrimitives, StyleShadowLiesUnderTheBoxOffsetAndSoft) {
    StyleBoxFlat box;
    box.bg_color = Color(1, 1, 1, 1);
    box.set_corner_radius_all(8);
    box.shadow_color = Color(0, 0, 0, 0.4);
    box.shadow_size = 8;
    box.shadow_offset = Vector2(0, 4);
    HeadlessRenderer r;
    r.set_recording(true);
    r.begin_frame();
    box.draw(r, Rect2(100, 100, 200, 80));
    r.end_frame();
    auto merge = [](const Rect2& a, const Rect2& b) {
        Vector2 lo(std::min(a.position.x, b.position.x), std::min(a.position.y, b.position.y));
        Vector2 hi(std::max(a.end().x, b.end().x), std::max(a.end().y, b.end().y));
        return Rect2(lo, hi - lo);
    };
    Rect2 shadow_bounds, box_bounds;
    double max_shadow_alpha = 0;
    bool first_shadow = true, first_box = true;
    for (const auto& c : r.commands()) {
        if (c.color.r == 0) {
            shadow_bounds = first_shadow ? c.rect : merge(shadow_bounds, c.rect);
            first_shadow = false;
            max_shadow_alpha = std::max(max_shadow_alpha, c.color.a);
        } else {
            box_bounds = first_box ? c.rect : merge(box_bounds, c.rect);
            first_box = false;
        }
    }
    ASSERT_FALSE(first_shadow);
    ASSERT_FALSE(first_box);
    EXPECT_EQ(box_bounds, Rect2(100, 100, 200, 80));  // the box itself is unchanged
    // Beyond the box on every side, further below than above.
    EXPECT_LT(shadow_bounds.position.x, 100);
    EXPECT_GT(shadow_bounds.end().x, 300);
    EXPECT_GT(shadow_bounds.end().y - 180, 100 - shadow_bounds.position.y);
    EXPECT_LE(shadow_bounds.end().y, 180 + 4 + 8 + 1e-9);
    // Each layer is lighter than the whole shadow, so the edge fades.
    EXPECT_LT(max_shadow_alpha, 0.4);

    // The last command is the box: the shadow never covers it.
    EXPECT_EQ(r.commands().back().color, Color(1, 1, 1, 1));
}
