// The placement ghost's validity, the teleporter, and one interaction per new target.
#include <gtest/gtest.h>

#include "engine/scene/collision_shape_2d.h"
#include "engine/scene/navigation_agent_2d.h"
#include "engine/scene/scene_tree.h"
#include "game/characters/blueprint.h"
#include "game/characters/interactable.h"
#include "game/characters/teleporter.h"
#include "game/characters/ypc1.h"

namespace {

// One row of the validity table: what lies around the ghost, what the item asks for and the
// expected verdict. Going by the case names, place type 0 is floor, 1 is wall and 2 is outdoor; -1
// is used where the type is not under test.
struct BlueprintCase {
    const char* name;
    bool moved_overlaps;    // the moved entity overlaps the ghost
    bool other_overlaps;    // another body overlaps it
    int bases;              // areas under the ghost
    const char* base_type;  // their "type" metadata; "" for none
    bool base_required;
    int64_t place_type;
    bool placeable;
};

class BlueprintTest : public ::testing::TestWithParam<BlueprintCase> {};

TEST_P(BlueprintTest, Validity) {
    const BlueprintCase& c = GetParam();
    // Declared before the ghost, as are the areas, so they are destroyed after it and its
    // references stay valid for its whole life.
    Node moved, other;
    std::vector<std::unique_ptr<Area2D>> areas;
    Blueprint ghost(&moved);
    ghost.is_base_required = c.base_required;
    ghost.item_place_type = c.place_type;
    // The entity being moved may overlap its own ghost without blocking it; any second body
    // restricts the place.
    if (c.moved_overlaps) ghost.overlap_objects.emplace_back(&moved);
    if (c.other_overlaps) ghost.overlap_objects.emplace_back(&other);
    for (int i = 0; i < c.bases; ++i) {
        // Each area is allocated separately, so its address stays the same when the vector grows.
        areas.push_back(std::make_unique<Area2D>());
        // Tests the first character: an empty string leaves the metadata unset, which is not the
        // same as setting an empty type. The pointer itself must not be null.
        if (*c.base_type) areas.back()->set_meta("type", String(c.base_type));
        ghost.base.emplace_back(areas.back().get());
    }
    EXPECT_EQ(ghost.compute_validity(), c.placeable ? Blueprint::PLACEABLE : Blueprint::RESTRICTED);
}

// The last four rows pair the type of the ground with that of the item. An outdoor item (2) needs
// ground marked "outdoor", a floor item (0) accepts unmarked ground, and a wall item (1) is
// refused on outdoor ground. The lambda turns each row's name into the test name, so names must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlueprintTest,
    ::testing::Values(BlueprintCase{"free_on_base", false, false, 1, "", true, -1, true},
                      BlueprintCase{"only_the_moved_object", true, false, 1, "", true, -1, true},
                      BlueprintCase{"moved_and_another", true, true, 1, "", true, -1, false},
                      BlueprintCase{"another_body", false, true, 1, "", true, -1, false},
                      BlueprintCase{"no_base", false, false, 0, "", true, -1, false},
                      BlueprintCase{"no_base_not_required_floor", false, false, 0, "", false, 0, true},
                      BlueprintCase{"outdoor_over_untyped", false, false, 1, "", true, 2, false},
                      BlueprintCase{"floor_over_untyped", false, false, 1, "", true, 0, true},
                      BlueprintCase{"outdoor_over_outdoor", false, false, 1, "outdoor", true, 2, true},
                      BlueprintCase{"wall_over_outdoor", false, false, 1, "outdoor", true, 1, false}),
    [](const auto& info) { return String(info.param.name); });

TEST(BlueprintTint, FollowsTheState) {
    Blueprint ghost;
    ghost.set_is_valid_pos(Blueprint::RESTRICTED);
    EXPECT_EQ(ghost.get_modulate(), Blueprint::RESTRICTED_TINT);
    ghost.set_is_valid_pos(Blueprint::PLACEABLE);
    EXPECT_EQ(ghost.get_modulate(), Blueprint::PLACEABLE_TINT);
    // 7 is neither of the two states and has to fall through to the third tint.
    ghost.set_is_valid_pos(7);
    EXPECT_EQ(ghost.get_modulate(), Blueprint::OTHER_TINT);
}

class AreaWorld : public ::testing::Test {
protected:
    void SetUp() override { tree = new SceneTree(); }
    void TearDown() override { delete tree; }
    // Sets the position before the node enters the tree, so it never spends a frame at the origin.
    // Returns the base type, hence the cast where YPC1 is added.
    Node2D* add(Node* parent, Node2D* n, Vector2 pos) {
        n->set_position(pos);
        parent->add_child(n);
        return n;
    }
    SceneTree* tree = nullptr;
};

TEST_F(AreaWorld, TeleporterMovesThePlayerUnderTheTargetsParent) {
    Node* root = tree->get_root();
    auto* home = add(root, new Node2D(), {0, 0});
    auto* away = add(root, new Node2D(), {500, 100});
    auto* marker = add(away, new Node2D(), {20, 30});
    auto* body = static_cast<YPC1*>(add(home, new YPC1(), {5, 5}));
    auto* door = new Teleporter();
    // The marker's parent is away, so the body has to end up beside the marker, not under it.
    door->teleport_target = WeakRef<Node2D>(marker);
    root->add_child(door);
    int fired = 0;
    door->connect("interact", Callable([&fired](const Array&) { ++fired; }));
    door->do_interact(body);
    EXPECT_EQ(body->get_parent(), away);
    // The marker's global position: (500, 100) of its parent plus its own (20, 30). The body's old
    // local offset of (5, 5) must not carry over.
    EXPECT_EQ(body->get_global_position(), Vector2(520, 130));
    EXPECT_EQ(fired, 1);
    door->do_interact(body);  // already under that parent: only moved
    EXPECT_EQ(body->get_parent(), away);
    EXPECT_EQ(fired, 2);
}

TEST_F(AreaWorld, EachNewTargetFiresOneInteractionWithTheLatestArea) {
    Node* root = tree->get_root();
    auto* body = new YPC1();
    // The parts are built before the body enters the tree and the frames below look for overlaps.
    body->build_parts();
    body->add_child(new CollisionShape2D(Ref<Shape2D>(new CircleShape2D(4))));
    root->add_child(body);
    std::vector<String> fired;
    auto make = [&](const String& name, Vector2 pos) {
        auto* a = new Interactable();
        a->set_name(name);
        a->set_position(pos);
        a->add_child(new CollisionShape2D(Ref<Shape2D>(new RectangleShape2D({60, 60}))));
        // The name is captured by value because the signal fires long after make() has returned;
        // the list is captured by reference and outlives the calls.
        a->connect("interact", Callable([&fired, name](const Array&) { fired.push_back(name); }));
        root->add_child(a);
    };
    make("first", {0, 0});
    make("second", {10, 0});
    // The body sits at the origin with a radius of 4, inside both 60 x 60 areas. These frames let
    // it register the two overlaps, in the order the areas were made.
    tree->step_frames(2);
    ASSERT_EQ(body->interact_with.size(), 2u);
    body->set_target_pos({200, 0});
    body->move_to_target(1.0 / 60, YPC1::SPEED);
    // A second move towards the same target must not fire again.
    body->move_to_target(1.0 / 60, YPC1::SPEED);
    EXPECT_EQ(fired, std::vector<String>{"second"}) << "the most recently entered, once";
    // A new target allows one more interaction. No frame was stepped in between, so both areas are
    // still listed and "second" is still the latest.
    body->set_target_pos({-200, 0});
    body->move_to_target(1.0 / 60, YPC1::SPEED);
    EXPECT_EQ(fired, (std::vector<String>{"second", "second"}));
}

}  // namespace
