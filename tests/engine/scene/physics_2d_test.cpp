#include <gtest/gtest.h>
#include <tuple>
#include <vector>

#include "engine/core/random.h"
#include "engine/scene/area_2d.h"
#include "engine/scene/collision_shape_2d.h"
#include "engine/scene/navigation_agent_2d.h"
#include "engine/scene/navigation_region_2d.h"
#include "engine/scene/physics_body_2d.h"
#include "engine/scene/scene_tree.h"

namespace {

template <typename T>
T* with_shape(T* obj, Ref<Shape2D> shape, Vector2 pos) {
    obj->add_child(new CollisionShape2D(shape));
    obj->set_position(pos);
    return obj;
}

Ref<Shape2D> rect(double w, double h) { return Ref<Shape2D>(new RectangleShape2D(Vector2(w, h))); }
Ref<Shape2D> circle(double r) { return Ref<Shape2D>(new CircleShape2D(r)); }

// Records an area's notices as "+name" / "-name".
class Log : public Object {
public:
    std::vector<String> lines;
    void watch(Area2D* area) {
        for (const char* s : {"body_entered", "body_exited", "area_entered", "area_exited"}) {
            String sign = String(s).find("entered") != String::npos ? "+" : "-";
            area->connect(s, Callable([this, sign](const Array& args) {
                              lines.push_back(sign + static_cast<Node*>(args.get(0).as_object())->get_name());
                          }));
        }
    }
};

}  // namespace

TEST(Shapes, OverlapAndSeparation) {
    // a, b, overlapping, expected separation of a (when overlapping)
    const std::vector<std::tuple<WorldShape, WorldShape, bool, Vector2>> cases = {
        {rect(10, 10)->place(Transform2D()), rect(10, 10)->place(Transform2D::translation({8, 0})), true, {-2, 0}},
        {rect(10, 10)->place(Transform2D()),
         rect(10, 10)->place(Transform2D::translation({10, 0})),
         false,
         {}},  // touching
        {circle(5)->place(Transform2D::translation({0, 9})), circle(5)->place(Transform2D()), true, {0, 1}},
        {circle(5)->place(Transform2D::translation({11, 11})),
         rect(10, 10)->place(Transform2D()),
         false,
         {}},  // near a corner
        {circle(5)->place(Transform2D::translation({0, -8})), rect(10, 10)->place(Transform2D()), true, {0, -2}},
        {rect(4, 4)->place(Transform2D::make({0, 0}, 0.785398, {1, 1})),
         rect(2, 2)->place(Transform2D::translation({3.9, 0})),
         false,
         {}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& [a, b, hit, sep] = cases[i];
        Vector2 mtv;
        ASSERT_EQ(shapes_overlap(a, b, &mtv), hit);
        if (!hit) continue;
        EXPECT_NEAR(mtv.x, sep.x, 1e-9);
        EXPECT_NEAR(mtv.y, sep.y, 1e-9);
    }
}

TEST(Area2D, EnterAndLeaveFollowLayersMasksAndTree) {
    SceneTree tree;
    Node* root = tree.get_root();
    auto* area = with_shape(new Area2D(), rect(100, 100), {0, 0});
    area->set_name("Room");
    area->collision_mask = 0b0110;  // layers 2 and 3
    auto* seen = with_shape(new CharacterBody2D(), circle(5), {500, 0});
    seen->set_name("Seen");
    seen->collision_layer = 0b0010;
    auto* unseen = with_shape(new CharacterBody2D(), circle(5), {0, 0});
    unseen->set_name("Unseen");
    unseen->collision_layer = 0b0001;
    auto* quiet = with_shape(new Area2D(), rect(10, 10), {0, 0});
    quiet->set_name("Quiet");
    quiet->collision_layer = 0b0100;
    quiet->monitorable = false;
    auto* other = with_shape(new Area2D(), rect(10, 10), {20, 20});
    other->set_name("Other");
    other->collision_layer = 0b0100;
    for (Node* n : std::vector<Node*>{area, seen, unseen, quiet, other}) root->add_child(n);
    Log log;
    log.watch(area);

    tree.step_frames(2);
    EXPECT_EQ(log.lines, std::vector<String>({"+Other"}));
    EXPECT_TRUE(area->overlaps_area(other));

    seen->set_position({40, 0});  // partly inside
    tree.step_frames(2);
    EXPECT_EQ(log.lines.back(), "+Seen");
    EXPECT_TRUE(area->overlaps_body(seen));

    seen->set_position({56, 0});  // outside by one unit
    other->queue_free();
    tree.step_frames(2);
    EXPECT_EQ(log.lines, std::vector<String>({"+Other", "+Seen", "-Seen"}));  // a freed area leaves silently

    seen->set_position({0, 0});
    tree.step_frames(2);
    root->remove_child(seen);  // leaving the tree is leaving the area
    tree.step_frames(2);
    EXPECT_EQ(log.lines, std::vector<String>({"+Other", "+Seen", "-Seen", "+Seen", "-Seen"}));
    EXPECT_FALSE(area->has_overlapping_bodies());
    delete seen;
}

TEST(CharacterBody2D, SlidesAlongWallsAndNeverPassesThem) {
    SceneTree tree;
    Node* root = tree.get_root();
    // A wall 4 units thick along x = 100.
    root->add_child(with_shape(new StaticBody2D(), rect(4, 1000), {102, 0}));
    auto* body = with_shape(new CharacterBody2D(), circle(10), {80, 0});
    root->add_child(body);

    body->velocity = {600, 300};  // one frame: 10 right, 5 down
    int frame = 0;
    while (frame < 10 && !body->move_and_slide(1.0 / 60.0)) ++frame;
    EXPECT_EQ(frame, 1);  // the second frame reaches the wall
    EXPECT_TRUE(body->is_on_wall());
    ASSERT_EQ(body->get_slide_collision_count(), 1);
    EXPECT_NEAR(body->get_slide_collision(0).normal.x, -1.0, 1e-9);
    for (int i = 0; i < 8; ++i) body->move_and_slide(1.0 / 60.0);
    EXPECT_NEAR(body->get_position().x, 90.0, 1e-3);  // resting against the wall
    EXPECT_GT(body->get_position().y, 45.0);          // kept going along it
    EXPECT_NEAR(body->velocity.x, 0.0, 1e-9);         // lost the part into the wall
    EXPECT_NEAR(body->velocity.y, 300.0, 1e-9);

    // A move far longer than the wall is thick stops at the wall.
    body->set_position({80, 0});
    SlideCollision c;
    EXPECT_TRUE(body->move_and_collide({1000, 0}, &c));
    EXPECT_LE(body->get_position().x, 90.0 + 1e-3);
    EXPECT_NEAR(c.normal.x, -1.0, 1e-9);

    // Masks decide what blocks: a body that does not see layer 1 walks through.
    body->collision_mask = 0b10;
    body->set_position({80, 0});
    EXPECT_FALSE(body->move_and_collide({60, 0}));
    EXPECT_NEAR(body->get_position().x, 140.0, 1e-9);
}

TEST(NavigationRegion2D, RandomPointsAndPathsStayInside) {
    SceneTree tree;
    // An L: a wide floor and a column rising from its left end, moved to (1000, 500).
    auto* region = new NavigationRegion2D();
    region->set_outline({{0, 0}, {100, 0}, {100, -200}, {300, -200}, {300, 100}, {0, 100}});
    region->set_position({1000, 500});
    tree.get_root()->add_child(region);
    Random::seed(7);

    int in_column = 0;
    for (int i = 0; i < 2000; ++i) {
        Vector2 p = region->get_random_point();
        ASSERT_TRUE(region->has_point(p)) << p.x << "," << p.y;
        if (p.y < 500) ++in_column;
    }
    // The column above y 0 holds 200 x 200 of the 300 x 100 + 200 x 200 = 70000 area.
    EXPECT_NEAR(in_column / 2000.0, 40000.0 / 70000.0, 0.05);

    // Around the inner corner (1100, 500): from the floor's left end to the column's top.
    std::vector<Vector2> path = region->get_simple_path({1010, 550}, {1250, 320});
    ASSERT_EQ(path.size(), 3u);
    EXPECT_NEAR(path[1].x, 1100, 1e-9);
    EXPECT_NEAR(path[1].y, 500, 1e-9);
    for (size_t i = 0; i + 1 < path.size(); ++i)
        for (double t = 0.05; t < 1.0; t += 0.05) EXPECT_TRUE(region->has_point(path[i].lerp(path[i + 1], t)));

    // In plain sight: straight. Ends outside are brought to the nearest point of the region.
    EXPECT_EQ(region->get_simple_path({1010, 550}, {1290, 590}).size(), 2u);
    path = region->get_simple_path({900, 550}, {1050, 550});
    ASSERT_EQ(path.size(), 2u);
    EXPECT_NEAR(path[0].x, 1000, 1e-9);

    // An empty region offers its own position and no path.
    auto* empty = new NavigationRegion2D();
    empty->set_position({5, 6});
    tree.get_root()->add_child(empty);
    EXPECT_EQ(empty->get_random_point(), Vector2(5, 6));
    EXPECT_TRUE(empty->get_simple_path({0, 0}, {1, 1}).empty());
}

TEST(NavigationAgent2D, PathsCrossJoinedRegionsThroughTheirLinksOnly) {
    SceneTree tree;
    auto region = [&](const char* name, std::vector<Vector2> outline) {
        auto* r = new NavigationRegion2D();
        r->set_name(name);
        r->set_outline(std::move(outline));
        tree.get_root()->add_child(r);
        return r;
    };
    // Two floors, one above the other, and a ramp whose top turns straight up between them.
    NavigationRegion2D* lower = region("Lower", {{0, 250}, {400, 250}, {400, 286}, {0, 286}});
    NavigationRegion2D* upper = region("Upper", {{0, -50}, {400, -50}, {400, -14}, {0, -14}});
    region("Garden", {{0, 400}, {400, 400}, {400, 420}, {0, 420}});  // joined to nothing
    auto* body = new Node2D();
    body->set_position({20, 268});
    tree.get_root()->add_child(body);
    auto* agent = new NavigationAgent2D();
    body->add_child(agent);
    auto path_to = [&](Vector2 target) {
        agent->set_target_position(target);
        agent->get_next_path_position();
        return agent->get_current_path();
    };

    // Not joined yet: straight at the target.
    EXPECT_EQ(path_to({380, -30}), (std::vector<Vector2>{{380, -30}}));
    EXPECT_EQ(path_to({200, 410}), (std::vector<Vector2>{{200, 410}}));

    NavigationRegion2D* ramp = region("Ramp", {{64, 290}, {158, 290}, {158, -40}, {140, -40}, {140, 48}});
    std::vector<Vector2> path = path_to({380, -30});
    ASSERT_GE(path.size(), 3u);  // onto the ramp, off it, to the target
    EXPECT_EQ(path.back(), Vector2(380, -30));
    // Every step of the way lies on a floor or the ramp.
    Vector2 prev = body->get_global_position();
    for (const Vector2& p : path) {
        for (double t = 0.0; t <= 1.0; t += 0.05) {
            const Vector2 q = prev.lerp(p, t);
            EXPECT_TRUE(lower->has_point(q) || upper->has_point(q) || ramp->has_point(q)) << q.x << "," << q.y;
        }
        prev = p;
    }
    // Down again, and the garden stays out of reach of a path.
    body->set_position({380, -30});
    path = path_to({20, 268});
    EXPECT_EQ(path.back(), Vector2(20, 268));
    EXPECT_GE(path.size(), 3u);
    EXPECT_EQ(path_to({200, 410}).size(), 1u);
}
