#include <SDL2/SDL.h>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "engine/render/sdl_renderer.h"
#include "engine/scene/camera_2d.h"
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
        r.draw_rect(Rect2(-560, -300, 1120, 600), Color(0.55, 0.45, 0.35, 1));
        r.draw_rect(Rect2(-560, -300, 1120, 120), Color(0.8, 0.8, 0.7, 1));
        r.draw_polygon({{-200, 0}, {200, -20}, {240, 120}, {-180, 160}}, Color(0.6, 0.1, 0.1, 0.7));
        r.draw_line({-560, -180}, {560, -180}, Color(0.2, 0.2, 0.2, 1), 3.0);
        r.draw_string(nullptr, {-540, -290}, "Living room", 18, Color(0, 0, 0, 1));
    }
};

// A backdrop that changes every frame, as the sky does, seen around the house.
class Sky : public Node2D {
public:
    int shade = 0;
    void _draw(Renderer& r) override {
        r.draw_rect(Rect2(-100, -100, 1480, 920), Color(0.1, 0.15 + 0.01 * (shade % 40), 0.4, 1));
    }
};

// One square, drawn over the house.
class Mover : public Node2D {
public:
    void _draw(Renderer& r) override { r.draw_rect(Rect2(0, 0, 30, 30), Color(0.1, 0.4, 0.9, 0.6)); }
};

struct FurnishedRoom {
    SceneTree tree;
    CanvasModulate* tint = new CanvasModulate();
    Camera2D* camera = new Camera2D();
    Node2D* house = new Node2D();
    Sprite2D* sofa = new Sprite2D();
    Sprite2D* table = new Sprite2D();
    PointLight2D* lamp = new PointLight2D();
    PointLight2D* porch_lamp = new PointLight2D();  // its glow reaches over the sky
    Mover* mover = new Mover();
    Sky* sky = new Sky();

    FurnishedRoom() {
        Node* root = tree.get_root();
        root->add_child(tint);
        camera->set_anchor_mode(Camera2D::ANCHOR_MODE_FIXED_TOP_LEFT);
        root->add_child(camera);
        camera->make_current();
        sky->set_z_index(-1);
        root->add_child(sky);
        // The house in the middle of the screen, kept as a layer.
        house->set_position({640, 360});
        house->set_cached_layer(true);
        root->add_child(house);
        house->add_child(new Room());
        sofa->set_texture(piece_picture(40, 160, 60));
        sofa->set_position({-150, 40});
        table->set_texture(piece_picture(200, 120, 40));
        table->set_position({120, 60});
        table->set_scale({1.5, 1.5});
        house->add_child(sofa);
        house->add_child(table);
        lamp->set_position({0, -60});
        lamp->radius = 160;
        house->add_child(lamp);
        porch_lamp->set_position({540, -280});
        porch_lamp->radius = 90;
        house->add_child(porch_lamp);
        mover->set_z_index(1);
        mover->hide();
        root->add_child(mover);
        auto* hud = new CanvasLayer();
        hud->set_layer(1);
        auto* label = new Mover();
        label->set_position({20, 20});
        hud->add_child(label);
        root->add_child(hud);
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

// Frames that take the house from its kept layer match frames drawn command by command, step
// by step through every kind of change, over a backdrop that changes every frame.
TEST(LayerCache, CachedFramesMatchDirectFramesThroughChanges) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (Font::find_default_path().empty()) GTEST_SKIP() << "no CJK font installed";
    FurnishedRoom room;
    std::unique_ptr<SdlRenderer> cached = offscreen(), direct = offscreen();
    ASSERT_TRUE(cached && direct);
    direct->set_layer_cache_enabled(false);
    Sprite2D* vase = nullptr;

    // Each step: a change, then frames drawn with both renderers; whether the last of them
    // takes the house from the layer.
    struct Step {
        const char* name;
        std::function<void()> change;
        int frames;
        bool from_layer;
    };
    const std::vector<Step> steps = {
        {"still", [] {}, 3, true},
        {"piece moved", [&] { room.sofa->set_position({-140, 44}); }, 1, false},
        {"settled", [] {}, 2, true},
        {"lamp off", [&] { room.lamp->enabled = false; }, 1, false},
        {"lamp on", [&] { room.lamp->enabled = true; }, 3, true},
        {"night tint", [&] { room.tint->set_color(Color(0.3, 0.3, 0.5, 1)); }, 3, true},
        {"piece recoloured", [&] { room.table->set_self_modulate(Color(1, 0.8, 0.8, 1)); }, 3, true},
        {"piece hidden", [&] { room.table->hide(); }, 3, true},
        {"piece added",
         [&] {
             vase = new Sprite2D();
             vase->set_texture(piece_picture(90, 90, 200));
             vase->set_position({300, -100});
             room.house->add_child(vase);
         },
         3, true},
        {"piece removed", [&] { vase->queue_free(); room.tree.step(0.0); }, 3, true},
        {"something moving on top", [&] { room.mover->show(); }, 1, true},
        {"camera moved", [&] { room.camera->set_position({40, -25}); }, 3, true},
        {"camera zoomed", [&] { room.camera->set_zoom({1.25, 1.25}); }, 3, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        for (int i = 0; i < step.frames; ++i) {
            SCOPED_TRACE(i);
            room.mover->set_position({double(200 + 37 * (i % 7)), double(300 + 11 * i)});
            ++room.sky->shade;
            CanvasRenderer::draw_frame(room.tree.get_root(), *cached);
            CanvasRenderer::draw_frame(room.tree.get_root(), *direct);
            ASSERT_EQ(first_difference(*cached, *direct), -1);
        }
        if (step.from_layer)
            EXPECT_GT(cached->get_commands_reused(), 5u);
        else
            EXPECT_EQ(cached->get_commands_reused(), 0u);
    }
    EXPECT_EQ(direct->get_commands_reused(), 0u);
    EXPECT_EQ(direct->get_layers_built(), 0);
}

// A run that changes every frame is drawn as it comes: no layer is built for it.
TEST(LayerCache, ChangingEveryFrameBuildsNoLayer) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (Font::find_default_path().empty()) GTEST_SKIP() << "no CJK font installed";
    FurnishedRoom room;
    std::unique_ptr<SdlRenderer> r = offscreen();
    ASSERT_TRUE(r);
    for (int i = 0; i < 6; ++i) {
        room.sofa->set_position({-150.0 + 3 * i, 40});
        ++room.sky->shade;
        CanvasRenderer::draw_frame(room.tree.get_root(), *r);
        EXPECT_EQ(r->get_commands_reused(), 0u);
    }
    EXPECT_EQ(r->get_layers_built(), 0);
}
