// Pointer picking of bodies and areas: the topmost pickable object under the pointer hears the
// event, on its concave outline only, and the mouse entering and leaving it.
#include <gtest/gtest.h>

#include "engine/input/input_router.h"
#include "engine/scene/area_2d.h"
#include "engine/scene/collision_polygon_2d.h"
#include "engine/scene/physics_body_2d.h"
#include "engine/scene/scene_tree.h"

namespace {

class PickProbe : public StaticBody2D {
public:
    std::vector<InputEvent::Type> heard;
    void _input_event(const InputEvent& event, int) override { heard.push_back(event.type); }
};

class AreaProbe : public Area2D {
public:
    int presses = 0;
    void _input_event(const InputEvent& event, int) override { presses += event.is_mouse_button() && event.pressed; }
};

TEST(CollisionPicking, TheTopmostPickableObjectUnderThePointerHearsIt) {
    SceneTree tree;
    auto* root = new Node2D();
    tree.get_root()->add_child(root);
    // An L-shaped body; an area above it (higher z) over its corner; one body not pickable.
    auto* body = new PickProbe();
    body->input_pickable = true;
    auto* outline = new CollisionPolygon2D();
    outline->set_polygon({{0, 0}, {40, 0}, {40, 10}, {10, 10}, {10, 40}, {0, 40}});
    body->add_child(outline);
    root->add_child(body);
    auto* area = new AreaProbe();
    area->input_pickable = true;
    area->set_z_index(1);
    auto* square = new CollisionPolygon2D();
    square->set_polygon({{0, 0}, {8, 0}, {8, 8}, {0, 8}});
    area->add_child(square);
    root->add_child(area);
    auto* deaf = new PickProbe();
    auto* deaf_shape = new CollisionPolygon2D();
    deaf_shape->set_polygon({{30, 30}, {50, 30}, {50, 50}, {30, 50}});
    deaf->add_child(deaf_shape);
    root->add_child(deaf);
    int entered = 0, exited = 0;
    body->connect("mouse_entered", Callable([&](const Array&) { ++entered; }));
    body->connect("mouse_exited", Callable([&](const Array&) { ++exited; }));

    struct Case {
        Vector2 at;
        int body_events, area_presses;
    };
    for (const Case& c : {Case{{20, 5}, 1, 0},    // the L's arm, on an edge between its triangles
                          {{20, 20}, 0, 0},       // inside the L's notch: nothing
                          {{3, 5}, 0, 1},         // the area lies on top
                          {{40, 40}, 0, 0}}) {    // not pickable
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        body->heard.clear();
        area->presses = 0;
        InputRouter::set_emulate_touch_from_mouse(false);
        InputRouter::dispatch(InputEvent::mouse_button(c.at, MOUSE_BUTTON_LEFT, true));
        InputRouter::dispatch(InputEvent::mouse_button(c.at, MOUSE_BUTTON_LEFT, false));
        EXPECT_EQ(int(body->heard.size()), 2 * c.body_events);
        EXPECT_EQ(area->presses, c.area_presses);
    }
    InputRouter::set_emulate_touch_from_mouse(true);
    InputRouter::dispatch(InputEvent::mouse_motion({22, 4}, {}));
    InputRouter::dispatch(InputEvent::mouse_motion({24, 4}, {}));
    InputRouter::dispatch(InputEvent::mouse_motion({20, 20}, {}));
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(exited, 1);
}

}  // namespace
