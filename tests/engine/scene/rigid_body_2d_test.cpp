/*
 * Steps small physics worlds through a SceneTree and checks where bodies come to rest, how fast
 * they move and which contacts they signal. Each body is built with one box shape and given to a
 * parent, and contact signals are turned into a list of strings that a test compares whole. A
 * position is the centre of its box and y grows downwards, so a 10-unit box on a floor whose top
 * is at y = 100 rests at 95. Rigid bodies move while the tree is stepped; the character body is
 * moved by direct move_and_slide calls instead.
 */
#include <gtest/gtest.h>

#include "engine/scene/area_2d.h"
#include "engine/scene/collision_shape_2d.h"
#include "engine/scene/physics_body_2d.h"
#include "engine/scene/rigid_body_2d.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/sub_viewport.h"

namespace {

// Shape and position are set before add_child, so the object enters its parent's world already
// complete and in place. The parent owns it afterwards; the returned pointer is only for reaching
// members of T.
template <typename T>
T* with_box(Node* parent, T* obj, Vector2 size, Vector2 pos, const char* name) {
    obj->set_name(name);
    obj->add_child(new CollisionShape2D(Ref<Shape2D>(new RectangleShape2D(size))));
    obj->set_position(pos);
    parent->add_child(obj);
    return obj;
}

// One list serves every watched body, so the entries keep the order of the signals across bodies.
// The name written is that of the other body, passed as the signal's first argument, not of the
// watched one.
struct Contacts : Object {
    std::vector<String> lines;
    void watch(Object* body) {
        for (const char* s : {"body_entered", "body_exited"}) {
            String sign = String(s) == "body_entered" ? "+" : "-";
            body->connect(s, Callable([this, sign](const Array& a) {
                              lines.push_back(sign + static_cast<Node*>(a.get(0).as_object())->get_name());
                          }));
        }
    }
};

}  // namespace

TEST(RigidBody2D, FallsByItsGravityScaleAndRestsOnTheFloor) {
    SceneTree tree;
    Node* root = tree.get_root();
    with_box(root, new StaticBody2D(), {1000, 20}, {0, 110}, "Floor");
    auto* heavy = with_box(root, new RigidBody2D(), {10, 10}, {-100, 0}, "Heavy");
    auto* light = with_box(root, new RigidBody2D(), {10, 10}, {100, 0}, "Light");
    light->gravity_scale = 0.5;
    auto* frozen = with_box(root, new RigidBody2D(), {10, 10}, {300, 0}, "Frozen");
    frozen->freeze = true;
    // The sideways speed makes the later position check cover both causes of motion: neither
    // velocity nor gravity may move a frozen body.
    frozen->linear_velocity = {50, 0};

    tree.step_frames(12, 1.0 / 60);  // 0.2 s of free fall
    // v grows by g * scale per second: after 0.2 s about 196 and 98 px/s.
    EXPECT_NEAR(heavy->linear_velocity.y, RigidBody2D::default_gravity * 0.2, 1.0);
    EXPECT_NEAR(light->linear_velocity.y, RigidBody2D::default_gravity * 0.1, 1.0);
    EXPECT_GT(heavy->get_position().y, light->get_position().y);
    EXPECT_EQ(frozen->get_position(), Vector2(300, 0));

    // A fall of 95 px takes about 0.44 s at full gravity, so after 2.2 s in all the body has long
    // been at rest.
    tree.step_frames(120, 1.0 / 60);
    // On the floor (top at y = 100), with no speed left into it.
    EXPECT_NEAR(heavy->get_position().y, 95.0, 0.01);
    EXPECT_NEAR(heavy->linear_velocity.y, 0.0, 1e-6);
}

TEST(RigidBody2D, ReportsContactsOnlyWhenMonitoringAndKeepsLockedRotation) {
    SceneTree tree;
    Node* root = tree.get_root();
    with_box(root, new StaticBody2D(), {20, 400}, {100, 0}, "Wall");
    with_box(root, new StaticBody2D(), {20, 400}, {-100, 0}, "FarWall");
    auto* body = with_box(root, new RigidBody2D(), {10, 10}, {0, 0}, "Body");
    body->gravity_scale = 0;
    body->linear_velocity = {600, 0};
    body->angular_velocity = 3.0;
    body->lock_rotation = true;
    // Quiet hits the same wall, which spans y from -200 to 200, but does not monitor contacts. If
    // it signalled anyway, a second "+Wall" would appear in the shared list.
    auto* quiet = with_box(root, new RigidBody2D(), {10, 10}, {0, 150}, "Quiet");
    quiet->gravity_scale = 0;
    quiet->linear_velocity = {600, 0};
    body->contact_monitor = true;
    body->max_contacts_reported = 4;
    Contacts log;
    log.watch(body);
    log.watch(quiet);

    // The wall's near face is at x = 90, so Body stops at 85 after about 0.14 s of the 0.5 s
    // stepped.
    tree.step_frames(30, 1.0 / 60);
    EXPECT_EQ(log.lines, (std::vector<String>{"+Wall"}));
    EXPECT_EQ(body->get_rotation(), 0.0);
    ASSERT_EQ(body->get_colliding_bodies().size(), 1u);
    // Sent back the other way: it leaves the wall and meets the far one.
    body->linear_velocity = {-600, 0};
    tree.step_frames(30, 1.0 / 60);
    EXPECT_EQ(log.lines, (std::vector<String>{"+Wall", "-Wall", "+FarWall"}));

    // The angular velocity of 3.0 set earlier is still there once the lock is lifted: 10 frames of
    // 1/60 s turn the body by 3.0 / 6 = 0.5.
    body->lock_rotation = false;
    body->linear_velocity = {};
    tree.step_frames(10, 1.0 / 60);
    EXPECT_NEAR(body->get_rotation(), 0.5, 1e-9);
}

TEST(CharacterBody2D, FloorTestHoldsWhileStandingAndNotAgainstWalls) {
    SceneTree tree;
    Node* root = tree.get_root();
    with_box(root, new StaticBody2D(), {1000, 20}, {0, 110}, "Floor");
    with_box(root, new StaticBody2D(), {20, 400}, {60, 0}, "Wall");
    auto* body = with_box(root, new CharacterBody2D(), {10, 10}, {0, 0}, "Body");
    EXPECT_FALSE(body->is_on_floor());
    // Falls with gravity applied only in the air, as a game would.
    for (int i = 0; i < 120; ++i) {
        // No gravity is added on the floor, so the floor test has to keep holding without any new
        // downward push. The landing comes after about 26 passes, well before the checks begin at
        // pass 61.
        if (!body->is_on_floor()) body->velocity.y += 980.0 / 60;
        body->move_and_slide(1.0 / 60);
        if (i > 60) {
            EXPECT_TRUE(body->is_on_floor()) << i;  // landed, and stays so frame after frame
        }
    }
    EXPECT_NEAR(body->get_position().y, 95.0, 0.01);
    // Walking into the wall: a contact, but the wall is no floor.
    for (int i = 0; i < 30; ++i) {
        // Set anew on each pass, so the body still presses into the wall at the last move. The
        // wall's face is at x = 50, which puts the centre at 45.
        body->velocity = {300, 0};
        body->move_and_slide(1.0 / 60);
    }
    EXPECT_TRUE(body->is_on_wall());
    EXPECT_TRUE(body->is_on_floor());
    EXPECT_NEAR(body->get_position().x, 45.0, 0.01);
    // Jumping leaves the floor.
    body->velocity = {0, -300};
    body->move_and_slide(1.0 / 60);
    EXPECT_FALSE(body->is_on_floor());
}

TEST(SubViewport, BodiesAndAreasMeetOnlyTheirOwnWorld) {
    SceneTree tree;
    Node* root = tree.get_root();
    auto* viewport = new SubViewport();
    root->add_child(viewport);
    with_box(root, new StaticBody2D(), {1000, 20}, {0, 110}, "OuterFloor");
    auto* inner = with_box(viewport, new RigidBody2D(), {10, 10}, {0, 0}, "Inner");
    auto* area = with_box(root, new Area2D(), {200, 200}, {0, 0}, "OuterArea");
    tree.step_frames(60, 1.0 / 60);
    EXPECT_GT(inner->get_position().y, 200.0);  // fell through the other world's floor
    EXPECT_TRUE(area->get_overlapping_bodies().empty());
    with_box(viewport, new StaticBody2D(), {1000, 20}, {0, 400}, "InnerFloor");
    // Position and speed are both reset, since a second of falling leaves about 980 px/s. From
    // rest, the 385 px down to the new floor take about 0.89 s, within the 60 frames.
    inner->set_position({0, 0});
    inner->linear_velocity = {};
    tree.step_frames(60, 1.0 / 60);
    EXPECT_NEAR(inner->get_position().y, 385.0, 0.01);
    EXPECT_EQ(SubViewport::of(inner), viewport);
    EXPECT_EQ(SubViewport::of(area), nullptr);
}
