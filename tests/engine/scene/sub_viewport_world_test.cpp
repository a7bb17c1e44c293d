/*
 * Draws a small scene through a recording renderer and checks the screen rectangles of coloured
 * squares, first with the sub-view showing only its own children and then with it sharing the main
 * world. Each square has its own colour, so a rectangle can be traced back to the main world, the
 * interface layer or the sub-view. The tree is stepped once before drawing; later changes are
 * picked up by the next draw_frame alone.
 */
#include <gtest/gtest.h>

#include "engine/render/headless_renderer.h"
#include "engine/scene/camera_2d.h"
#include "engine/scene/canvas_layer.h"
#include "engine/scene/canvas_renderer.h"
#include "engine/scene/polygon_2d.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/sub_viewport.h"
#include "engine/ui/sub_viewport_container.h"

namespace {

Polygon2D* square(Node* parent, Vector2 at, double side, Color color) {
    auto* p = parent->create_child<Polygon2D>();
    // Corners start at the origin, so the position is the top-left corner and maps directly to the
    // recorded rectangle.
    p->polygon = {{0, 0}, {side, 0}, {side, side}, {0, side}};
    p->color = color;
    p->set_position(at);
    return p;
}

// Keeps drawing order, so the main view's rectangle comes before the sub-view's. The counts hold
// over several draws because the recording covers just the latest frame.
std::vector<Rect2> rects_of(const HeadlessRenderer& r, const Color& color) {
    std::vector<Rect2> out;
    for (const auto& c : r.commands())
        if (c.kind == HeadlessRenderer::Command::POLYGON && c.color == color) out.push_back(c.rect);
    return out;
}

}  // namespace

// The main world as the camera shows it, drawn again a quarter size inside the container; the
// interface layer is not part of that world, and the sub-view's own children still draw.
TEST(SubViewportSharedWorld, ShowsTheMainViewsWorldInItsFrame) {
    SceneTree tree;
    Node* root = tree.get_root();
    const Color red(1, 0, 0), blue(0, 0, 1), green(0, 1, 0);
    auto* world = root->create_child<Node2D>("World");
    square(world, {300, 200}, 80, red);
    auto* cam = root->create_child<Camera2D>("Camera");
    // The camera's position is then the top-left of what is seen: with it at x = 100, the square
    // at 300 is drawn at 200.
    cam->set_anchor_mode(Camera2D::ANCHOR_MODE_FIXED_TOP_LEFT);
    cam->set_position({100, 0});
    auto* layer = root->create_child<CanvasLayer>("UI");
    layer->set_layer(5);
    square(layer, {10, 10}, 20, blue);
    auto* container = layer->create_child<SubViewportContainer>("Container");
    container->set_position({800, 400});
    container->set_size({320, 180});
    auto* view = container->create_child<SubViewport>("View");
    square(view, {0, 0}, 40, green);
    tree.step_frames(1, 1.0 / 60);

    HeadlessRenderer r;
    r.set_recording(true);
    CanvasRenderer::draw_frame(root, r);
    EXPECT_EQ(rects_of(r, red), std::vector<Rect2>{Rect2(200, 200, 80, 80)});
    EXPECT_EQ(rects_of(r, blue).size(), 1u);

    view->share_main_world = true;
    CanvasRenderer::draw_frame(root, r);
    // The second rectangle is the first at a quarter size, moved to the container: 800 + 200 / 4 =
    // 850, 400 + 200 / 4 = 450, and a side of 80 / 4 = 20.
    EXPECT_EQ(rects_of(r, red), (std::vector<Rect2>{Rect2(200, 200, 80, 80), Rect2(850, 450, 20, 20)}));
    EXPECT_EQ(rects_of(r, blue).size(), 1u);
    EXPECT_EQ(rects_of(r, green), std::vector<Rect2>{Rect2(800, 400, 10, 10)});

    // Both views follow the main camera.
    cam->set_position({0, 0});
    CanvasRenderer::draw_frame(root, r);
    EXPECT_EQ(rects_of(r, red), (std::vector<Rect2>{Rect2(300, 200, 80, 80), Rect2(875, 450, 20, 20)}));
}
