#include <SDL2/SDL.h>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "engine/render/sdl_renderer.h"
#include "engine/scene/canvas_layer.h"
#include "engine/scene/canvas_modulate.h"
#include "engine/scene/canvas_renderer.h"
#include "engine/scene/point_light_2d.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/sprite_2d.h"

namespace {

// A picture with a soft edge, so blending shows in every pixel it touches.
Ref<Texture> piece_picture(uint8_t r, uint8_t g, uint8_t b) {
    const int n = 48;
    std::vector<uint8_t> px(size_t(n) * n * 4, 0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            uint8_t* p = &px[(size_t(y) * n + size_t(x)) * 4];
            p[0] = r, p[1] = g, p[2] = b;
            p[3] = uint8_t(x < 4 || y < 4 ? 120 : 255);
        }
    return Texture::create_from_rgba(n, n, px.data(), "test piece");
}

// Walls, a floor with a rug drawn as a polygon, a line, a label.
class Room : public Node2D {
public:
    void _draw(Renderer& r) override {
        r.draw_rect(Rect2(-600, -300, 1200, 600), Color(0.55, 0.45, 0.35, 1));
        r.draw_rect(Rect2(-600, -300, 1200, 120), Color(0.8, 0.8, 0.7, 1));
        r.draw_polygon({{-200, 0}, {200, -20}, {240, 120}, {-180, 160}}, Color(0.6, 0.1, 0.1, 0.7));
        r.draw_line({-600, -180}, {600, -180}, Color(0.2, 0.2, 0.2, 1), 3.0);
        r.draw_string(nullptr, {-580, -290}, "Living room", 18, Color(0, 0, 0, 1));
    }
};

// One square moved every frame, drawn over everything.
class Mover : public Node2D {
public:
    void _draw(Renderer& r) override { r.draw_rect(Rect2(0, 0, 30, 30), Color(0.1, 0.4, 0.9, 0.6)); }
};

struct FurnishedRoom {
    SceneTree tree;
    CanvasModulate* tint = new CanvasModulate();
    Sprite2D* sofa = new Sprite2D();
    Sprite2D* table = new Sprite2D();
    PointLight2D* lamp = new PointLight2D();
    Mover* mover = new Mover();

    FurnishedRoom() {
        tree.get_root()->add_child(tint);
        // The house in the middle of the screen.
        auto* root = new Node2D();
        root->set_position({640, 360});
        tree.get_root()->add_child(root);
        root->add_child(new Room());
        sofa->set_texture(piece_picture(40, 160, 60));
        sofa->set_position({-150, 40});
        table->set_texture(piece_picture(200, 120, 40));
        table->set_position({120, 60});
        table->set_scale({1.5, 1.5});
        root->add_child(sofa);
        root->add_child(table);
        lamp->set_position({0, -60});
        lamp->radius = 160;
        root->add_child(lamp);
        mover->hide();
        root->add_child(mover);
        auto* hud = new CanvasLayer();
        hud->set_layer(1);
        auto* label = new Mover();
        label->set_position({20, 20});
        hud->add_child(label);
        tree.get_root()->add_child(hud);
    }
};

std::unique_ptr<SdlRenderer> offscreen() {
    String error;
    std::unique_ptr<SdlRenderer> r = SdlRenderer::create_offscreen(&error);
    EXPECT_TRUE(r) << error;
    return r;
}

// The first pixel where the two frames differ, or -1.
int first_difference(const SdlRenderer& a, const SdlRenderer& b) {
    for (int y = 0; y < Renderer::LOGICAL_HEIGHT; ++y)
        for (int x = 0; x < Renderer::LOGICAL_WIDTH; ++x) {
            Color ca, cb;
            a.get_pixel(x, y, ca);
            b.get_pixel(x, y, cb);
            if (ca != cb) return y * Renderer::LOGICAL_WIDTH + x;
        }
    return -1;
}

}  // namespace

// Frames drawn with the kept copy of their unchanged start match frames drawn command by
// command, through every kind of change, and the copy is really used.
TEST(FrameCache, CachedFramesMatchDirectFramesThroughChanges) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (Font::find_default_path().empty()) GTEST_SKIP() << "no CJK font installed";
    FurnishedRoom room;
    std::unique_ptr<SdlRenderer> cached = offscreen(), direct = offscreen();
    ASSERT_TRUE(cached && direct);
    direct->set_frame_cache_enabled(false);

    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"still", [] {}},
        {"still again", [] {}},
        {"still once more", [] {}},
        {"piece moved", [&] { room.sofa->set_position({-140, 44}); }},
        {"settled", [] {}},
        {"settled again", [] {}},
        {"lamp off", [&] { room.lamp->enabled = false; }},
        {"lamp on", [&] { room.lamp->enabled = true; }},
        {"night tint", [&] { room.tint->set_color(Color(0.3, 0.3, 0.5, 1)); }},
        {"piece shown over the tint", [&] { room.table->set_self_modulate(Color(1, 0.8, 0.8, 1)); }},
        {"piece hidden", [&] { room.table->hide(); }},
        {"still after the changes", [] {}},
        {"something moving on top starts", [&] { room.mover->show(); }},
    };
    for (const auto& [name, change] : steps) {
        SCOPED_TRACE(name);
        change();
        CanvasRenderer::draw_frame(room.tree.get_root(), *cached);
        CanvasRenderer::draw_frame(room.tree.get_root(), *direct);
        ASSERT_EQ(first_difference(*cached, *direct), -1);
    }
    EXPECT_EQ(direct->get_commands_reused(), 0u);
    // A frame whose top changes every frame still takes the room from the copy.
    size_t reused = 0;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        room.mover->set_position({double(-300 + 37 * i), double(20 * i)});
        CanvasRenderer::draw_frame(room.tree.get_root(), *cached);
        CanvasRenderer::draw_frame(room.tree.get_root(), *direct);
        ASSERT_EQ(first_difference(*cached, *direct), -1);
        reused = cached->get_commands_reused();
    }
    EXPECT_GT(reused, 5u);
}

// A change inside the kept start draws the whole frame again, so the picture follows it.
TEST(FrameCache, ChangeUnderTheCopyIsDrawn) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (Font::find_default_path().empty()) GTEST_SKIP() << "no CJK font installed";
    FurnishedRoom room;
    std::unique_ptr<SdlRenderer> r = offscreen();
    ASSERT_TRUE(r);
    for (int i = 0; i < 3; ++i) CanvasRenderer::draw_frame(room.tree.get_root(), *r);
    // The sofa's centre on the screen.
    const Vector2 at = room.sofa->get_global_transform_with_canvas().xform(Vector2());
    Color before, after;
    ASSERT_TRUE(r->get_pixel(int(at.x), int(at.y), before));
    room.sofa->hide();
    CanvasRenderer::draw_frame(room.tree.get_root(), *r);
    ASSERT_TRUE(r->get_pixel(int(at.x), int(at.y), after));
    EXPECT_NE(before, after);
    EXPECT_EQ(r->get_commands_reused(), 0u);
}
