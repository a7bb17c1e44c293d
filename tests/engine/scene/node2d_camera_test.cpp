#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <tuple>

#include "engine/render/headless_renderer.h"
#include "engine/scene/camera_2d.h"
#include "engine/scene/canvas_layer.h"
#include "engine/scene/canvas_modulate.h"
#include "engine/scene/canvas_renderer.h"
#include "engine/scene/node_2d.h"
#include "engine/scene/scene_tree.h"

namespace {

void expect_near(Vector2 a, Vector2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
}

// Draws one filled 10x10 square at its origin.
class Square : public Node2D {
public:
    explicit Square(Color c) : color_(c) {}
    void _draw(Renderer& r) override { r.draw_rect(Rect2(0, 0, 10, 10), color_); }
    Color color_;
};

}  // namespace

TEST(Camera2D, ScreenToWorld) {
    // camera position, offset, zoom, limits (l, t, r, b), screen point -> world point
    const int D = Camera2D::LIMIT_DEFAULT;
    const std::vector<std::tuple<Vector2, Vector2, Vector2, std::array<int, 4>, Vector2, Vector2>> cases = {
        {{0, 0}, {0, 0}, {1, 1}, {-D, -D, D, D}, {640, 360}, {0, 0}},
        {{0, 0}, {0, 0}, {1, 1}, {-D, -D, D, D}, {0, 0}, {-640, -360}},
        {{100, 50}, {0, 0}, {2, 2}, {-D, -D, D, D}, {0, 0}, {-220, -130}},
        {{0, 0}, {300, -20}, {0.5, 0.5}, {-D, -D, D, D}, {1280, 720}, {1580, 700}},
        // Limits keep the view inside: the centre cannot come closer than half a screen to the edge.
        {{0, 0}, {0, 0}, {1, 1}, {0, 0, 2000, 1000}, {0, 0}, {0, 0}},
        {{5000, 5000}, {0, 0}, {2, 2}, {0, 0, 2000, 1000}, {1280, 720}, {2000, 1000}},
        // A view wider than the limits aligns with the left/top limit.
        {{900, 0}, {0, 0}, {1, 1}, {0, 0, 800, 400}, {0, 0}, {0, 0}},
    };
    for (const auto& [pos, offset, zoom, limits, screen, world] : cases) {
        SceneTree tree;
        auto* cam = new Camera2D();
        cam->set_position(pos);
        cam->set_offset(offset);
        cam->set_zoom(zoom);
        for (int side = 0; side < 4; ++side) cam->set_limit(side, limits[size_t(side)]);
        tree.get_root()->add_child(cam);
        ASSERT_EQ(Camera2D::get_current(), cam);
        expect_near(cam->screen_to_world(screen), world);
        expect_near(cam->world_to_screen(world), screen);
    }
    EXPECT_EQ(Camera2D::get_current(), nullptr);  // the camera left with its tree
}

TEST(Node2D, GlobalTransformThroughParents) {
    SceneTree tree;
    auto* parent = new Node2D();
    parent->set_position({100, 0});
    parent->set_rotation(M_PI / 2);
    parent->set_scale({2, 2});
    auto* child = new Node2D();
    child->set_position({10, 0});
    tree.get_root()->add_child(parent);
    parent->add_child(child);
    expect_near(child->get_global_position(), {100, 20});
    EXPECT_NEAR(child->get_global_rotation(), M_PI / 2, 1e-9);
    child->set_global_position({100, 40});
    expect_near(child->get_position(), {20, 0});
    expect_near(child->to_local({100, 40}), {0, 0});
}

// Moving a character between a plain parent and a scaled, turned marker: kept on screen, or
// taking the marker's frame; the node stays alive and ready either way.
TEST(Node2D, ReparentWithAndWithoutKeepingTheGlobalTransform) {
    SceneTree tree;
    auto* home = new Node2D();
    home->set_position({10, 10});
    auto* marker = new Node2D();
    marker->set_position({500, 0});
    marker->set_rotation(M_PI / 2);
    marker->set_scale({2, 2});
    tree.get_root()->add_child(home);
    tree.get_root()->add_child(marker);
    auto* body = new Node2D();
    body->set_position({5, 0});
    home->add_child(body);
    ObjectID id = body->get_instance_id();

    body->reparent(marker);  // kept: same place on screen, undoing the marker's frame
    ASSERT_EQ(body->get_parent(), marker);
    expect_near(body->get_global_position(), {15, 10});
    EXPECT_NEAR(body->get_global_scale().x, 1.0, 1e-9);
    EXPECT_NEAR(body->get_global_rotation(), 0.0, 1e-9);

    body->reparent(home);
    body->set_position({0, 0});
    body->reparent(marker, false);  // own transform kept: takes the marker's frame
    expect_near(body->get_position(), {0, 0});
    expect_near(body->get_global_position(), {500, 0});
    EXPECT_NEAR(body->get_global_scale().x, 2.0, 1e-9);
    EXPECT_NEAR(body->get_global_rotation(), M_PI / 2, 1e-9);

    body->reparent(body);  // refused: under itself
    EXPECT_EQ(body->get_parent(), marker);
    EXPECT_TRUE(body->is_inside_tree());
    EXPECT_EQ(ObjectDB::get_instance(id), body);
}

TEST(CanvasRenderer, DrawsLayersZOrderVisibilityAndTint) {
    SceneTree tree;
    auto* world = new Node2D();
    tree.get_root()->add_child(world);
    auto* back = new Square(Color(1, 0, 0));  // tree-first but raised by z
    back->set_z_index(5);
    auto* front = new Square(Color(0, 1, 0));
    front->set_position({20, 0});
    auto* hidden = new Square(Color(0, 0, 1));
    hidden->hide();
    auto* tint = new CanvasModulate();
    tint->set_color(Color(0.5, 0.5, 0.5));
    world->add_child(back);
    world->add_child(front);
    world->add_child(hidden);
    world->add_child(tint);
    auto* ui = new CanvasLayer();
    ui->set_layer(1);
    auto* label_bg = new Square(Color(1, 1, 1));
    label_bg->set_position({5, 5});
    label_bg->set_modulate(Color(1, 1, 1, 0.5));
    auto* under = new CanvasLayer();
    under->set_layer(-1);
    auto* sky = new Square(Color(0, 0, 0));
    tree.get_root()->add_child(ui);
    ui->add_child(label_bg);
    tree.get_root()->add_child(under);
    under->add_child(sky);
    auto* cam = new Camera2D();
    cam->set_anchor_mode(Camera2D::ANCHOR_MODE_FIXED_TOP_LEFT);
    cam->set_position({-100, 0});
    tree.get_root()->add_child(cam);

    HeadlessRenderer r;
    r.set_recording(true);
    CanvasRenderer::draw_frame(tree.get_root(), r);
    const auto& cmds = r.commands();
    ASSERT_EQ(cmds.size(), 4u);
    // Layer -1, then the world (z 0 before z 5, seen through the camera, tinted), then layer 1.
    EXPECT_EQ(cmds[0].color, Color(0, 0, 0));
    EXPECT_EQ(cmds[0].rect, Rect2(0, 0, 10, 10));
    EXPECT_EQ(cmds[1].color, Color(0, 0.5, 0));
    EXPECT_EQ(cmds[1].rect, Rect2(120, 0, 10, 10));
    EXPECT_EQ(cmds[2].color, Color(0.5, 0, 0));
    EXPECT_EQ(cmds[2].rect, Rect2(100, 0, 10, 10));
    EXPECT_EQ(cmds[3].color, Color(1, 1, 1, 0.5));
    EXPECT_EQ(cmds[3].rect, Rect2(5, 5, 10, 10));
}
