/*
 * Runs the pet, collision and skin demos in a SceneTree and checks the state they leave. The pet
 * tests step frames at 60 per second, so the moment to look is found by adding up step durations.
 * The collision tests step none: the shapes are read straight after the body joins the tree, with
 * the sprite settings made beforehand.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/print.h"
#include "engine/input/input_map.h"
#include "engine/render/texture.h"
#include "engine/runtime/skeleton_sprite.h"
#include "engine/scene/collision_polygon_2d.h"
#include "engine/scene/collision_shape_2d.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/sprite_2d.h"
#include "engine/ui/base_button.h"
#include "game/devtools/collision_generator.h"
#include "game/devtools/pet_demo.h"
#include "game/devtools/skin_change_demos.h"

namespace {

PetDemo* pet_of(Node* stage) {
    auto pets = stage->find_children_of_class("PetDemo");
    return pets.empty() ? nullptr : object_cast<PetDemo>(pets.front());
}

// The cast drops a part frame: 10.25 s gives 615 frames, and a remainder below a sixtieth of a
// second is lost.
void run_for(SceneTree& tree, double seconds) { tree.step_frames(int(seconds * 60), 1.0 / 60); }

}  // namespace

// "right" faces +1 and runs toward negative x; the dog's run back "left" brings it to its start.
TEST(PetDemo, DogRunsRightThenLeftBackToItsStart) {
    SceneTree tree;
    tree.change_scene_to_node(SceneRegistry::instantiate(PetDemo::DOG_SCENE));
    run_for(tree, 1.0);  // lands on the floor
    PetDemo* dog = pet_of(tree.get_current_scene());
    ASSERT_NE(dog, nullptr);
    EXPECT_EQ(dog->sprite()->get_skin()->name, "Xuenarui");
    EXPECT_TRUE(InputMap::get().has_action("play_animation"));
    // Taken after the landing second, so y is the height on the floor, which the dog must come
    // back to within 1.0.
    const Vector2 start = dog->get_global_position();

    dog->play_sequence();
    run_for(tree, 2 + 2 + 2 + 3 + 0.5);
    EXPECT_NEAR(dog->get_global_position().x, start.x - PetDemo::RUN_DISTANCE, 1e-6);
    EXPECT_EQ(dog->sprite()->get_scale().x, 1.0);
    EXPECT_EQ(dog->sprite()->get_track(0).animation, "Idle");
    // The 1.5 s completes a 2 s span with the half second already run above, so the two sums must
    // be changed together.
    run_for(tree, 1.5 + 0.625 + 2 + 0.625 + 2 + 3 + 0.5);
    EXPECT_NEAR(dog->get_global_position().x, start.x, 1e-6);
    EXPECT_NEAR(dog->get_global_position().y, start.y, 1.0);
    EXPECT_EQ(dog->sprite()->get_scale().x, -1.0);

    // The input action lasts as long as the demo scene: two frames after another scene replaces
    // it, the action must be gone.
    tree.change_scene_to_node(new Node());
    tree.step_frames(2, 1.0 / 60);
    EXPECT_FALSE(InputMap::get().has_action("play_animation"));
}

TEST(PetDemo, CatChainsItsPosesAndStaysAsleep) {
    SceneTree tree;
    tree.change_scene_to_node(SceneRegistry::instantiate(PetDemo::CAT_SCENE));
    tree.step_frames(1, 1.0 / 60);
    PetDemo* cat = pet_of(tree.get_current_scene());
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->sprite()->get_skin()->name, "Xianluo");
    ASSERT_EQ(cat->sequence().size(), 14u);
    for (const PetDemo::Step& step : cat->sequence()) EXPECT_TRUE(cat->sprite()->has_animation(step.anim)) << step.anim;
    const double x = cat->get_global_position().x;
    cat->play_sequence();
    run_for(tree, 4.5);  // running "right" with "Wlak"
    EXPECT_EQ(cat->sprite()->get_track(0).animation, "Wlak");
    EXPECT_LT(cat->get_global_position().x, x);
    run_for(tree, 2.5 + 2.0 + 0.3);  // into "Idle_Fun", played once
    const auto track = cat->sprite()->get_track(0);
    EXPECT_EQ(track.animation, "Idle_Fun");
    EXPECT_FALSE(track.loop);
    // Long enough for the remaining steps to run out, which leaves the looping Sleep as the end
    // state, one run distance from the start.
    run_for(tree, 30);
    EXPECT_EQ(cat->sprite()->get_track(0).animation, "Sleep");
    EXPECT_TRUE(cat->sprite()->get_track(0).loop);
    EXPECT_NEAR(cat->get_global_position().x, x - PetDemo::RUN_DISTANCE, 1e-6);
}

namespace {

struct Box {
    int x, y, w, h;
};

// Draws the boxes fully opaque on a fully transparent picture, so alpha tells shape from
// background. Boxes must lie inside w by h, because the pixel index is not clipped.
Ref<Texture> picture(int w, int h, const std::vector<Box>& opaque) {
    std::vector<uint8_t> rgba(size_t(w * h * 4), 0);
    for (const Box& r : opaque)
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) {
                // Four bytes a pixel, row by row: (2, 2) in a picture 64 wide starts at byte (2 *
                // 64 + 2) * 4 = 520.
                uint8_t* p = &rgba[size_t((y * w + x) * 4)];
                p[0] = p[1] = p[2] = 200;
                p[3] = 255;
            }
    return Texture::create_from_rgba(w, h, rgba.data(), "test/collision_picture");
}

struct Traced {
    CollisionDemoBody* body;
    std::vector<String> warnings;
};

// The sprite's placement and up_offset must be set before add_child, since the shapes are made
// from them as the body enters the tree.
Traced trace(SceneTree& tree, const Ref<Texture>& texture, int up_offset) {
    auto* body = new CollisionDemoBody("resource/diagnostics/collision_sample");
    if (texture.is_valid())
        body->sprite()->set_texture(texture);
    else
        body->sprite()->set_texture_path("resource/diagnostics/no_such_picture");
    body->sprite()->set_position({10, 20});
    body->sprite()->set_offset({4, 2});
    body->sprite()->set_scale({2, 2});
    body->up_offset = up_offset;
    body->freeze = true;
    Traced out{body, {}};
    // The sink writes into the local out, so it has to be removed before the function returns.
    int sink = add_print_sink([&](PrintChannel c, const String& line) {
        if (c == PrintChannel::WARNING) out.warnings.push_back(line);
    });
    tree.get_root()->add_child(body);
    remove_print_sink(sink);
    return out;
}

}  // namespace

// No opaque pixel, or a picture that does not load: the rectangle, up_offset shorter, lifted by half.
TEST(CollisionGenerator, FallsBackToTheShortenedRectangle) {
    SceneTree tree;
    struct Case {
        Ref<Texture> texture;
        Vector2 size;
        bool warns;
    };
    // The height loses up_offset: 8 - 6 = 2 for the clear picture, and 64 - 6 = 58 for the 64 by
    // 64 size used when nothing loads.
    for (const Case& c : {Case{picture(16, 8, {}), {16, 2}, false}, Case{Ref<Texture>(), {64, 58}, true}}) {
        Traced t = trace(tree, c.texture, 6);
        CollisionShape2D* rect = t.body->rectangle();
        auto shape = object_cast<RectangleShape2D>(rect->shape.ptr());
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->size, c.size);
        // Sprite position plus scaled offset is (10 + 4 * 2, 20 + 2 * 2) = (18, 24); half of
        // up_offset at the shape's scale, 3 * 0.5, lifts y to 22.5.
        EXPECT_EQ(rect->get_position(), Vector2(18, 22.5));
        EXPECT_EQ(rect->get_scale(), Vector2(0.5, 0.5));
        EXPECT_FALSE(rect->disabled);
        EXPECT_TRUE(t.body->outline()->disabled);
        EXPECT_EQ(t.warnings.size(), c.warns ? 1u : 0u);
        if (c.warns) EXPECT_NE(t.warnings.front().find("no_such_picture"), String::npos);
        t.body->queue_free();
    }
}

// Of a small square met first and an L met second, the L (more points) is kept as traced, concave
// corner included, centred on the picture and lifted by the whole up offset.
TEST(CollisionGenerator, KeepsTheOutlineWithTheMostPoints) {
    SceneTree tree;
    // The last two boxes share the edge x = 32 and form one L with six corners, against four for
    // the square.
    Traced t = trace(tree, picture(64, 64, {{2, 2, 8, 8}, {20, 10, 12, 50}, {32, 48, 28, 12}}), 6);
    CollisionPolygon2D* outline = t.body->outline();
    EXPECT_FALSE(outline->disabled);
    EXPECT_TRUE(t.body->rectangle()->disabled);
    // The same (18, 24) as for the rectangle, lifted by 6 * 0.5 = 3.
    EXPECT_EQ(outline->get_position(), Vector2(18, 21));
    EXPECT_EQ(outline->get_scale(), Vector2(0.5, 0.5));
    std::vector<Vector2> points = outline->get_polygon();
    std::vector<Vector2> expected = {{20, 10}, {32, 10}, {32, 48}, {60, 48}, {60, 60}, {20, 60}};
    // Picture pixels become offsets from the centre (32, 32): (20, 10) turns into (-12, -22).
    for (Vector2& p : expected) p -= Vector2(32, 32);
    auto less = [](Vector2 a, Vector2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; };
    // Sorting both lists leaves the tracer's starting corner and winding open; the points
    // themselves have to match exactly.
    std::sort(points.begin(), points.end(), less);
    std::sort(expected.begin(), expected.end(), less);
    EXPECT_EQ(points, expected);
}

namespace {

String hat_of(SkinMixDemo* demo) {
    const auto& a = demo->skeleton()->get_skin()->attachments;
    auto it = a.find("hat");
    return it == a.end() ? String() : it->second;
}

}  // namespace

TEST(SkinMixDemo, StepsPartsAroundTheirChoicesAndRedresses) {
    SceneTree tree;
    auto* demo = object_cast<SkinMixDemo>(SceneRegistry::instantiate(SkinMixDemo::SCENE_PATH));
    ASSERT_NE(demo, nullptr);
    tree.change_scene_to_node(demo);
    tree.step_frames(1, 1.0 / 60);
    EXPECT_EQ(demo->skeleton()->get_skin()->name, "custom-skin");
    EXPECT_EQ(demo->skeleton()->get_track(0).animation, "dance");
    EXPECT_TRUE(demo->skeleton()->get_track(0).loop);
    EXPECT_EQ(hat_of(demo), "cap#d0453b#f2c94c");
    EXPECT_EQ(demo->skeleton()->get_slot_attachment("eye"), "big#6f45b0");

    // part1 back from the start: nothing, the pointy hat, the red one again.
    const std::vector<std::pair<String, String>> back = {
        {"", ""}, {"accessories/hat-pointy-blue-yellow", "pointy#3d67c9#f2c94c"}, {"accessories/hat-red-yellow", "cap#d0453b#f2c94c"}};
    // Three steps back return to the start, so part1 goes round three choices, with nothing as one
    // of them.
    for (const auto& [choice, hat] : back) {
        demo->change_part1();
        EXPECT_EQ(demo->current_choice(0), choice);
        EXPECT_EQ(hat_of(demo), hat);
        EXPECT_EQ(demo->skeleton()->get_slot_attachment("hat"), hat);
    }
    // Button 3 steps part2 forward: the hoodie comes off, and on again.
    demo->adjust_buttons[3]->press();
    EXPECT_EQ(demo->current_choice(1), "");
    EXPECT_EQ(demo->skeleton()->get_slot_attachment("body"), "shirt#f4f1ea");
    demo->adjust_buttons[2]->press();
    EXPECT_EQ(demo->skeleton()->get_slot_attachment("body"), "coat#e8873a");
}

TEST(SkinMixDemo, WiresNoButtonWithFewerThanEight) {
    SceneTree tree;
    auto* demo = new SkinMixDemo();
    BaseButton* first = demo->adjust_buttons.front();
    // Removed before the demo enters the tree, where the buttons are wired; with one short,
    // pressing the first must not move the index of part 0.
    demo->adjust_buttons.pop_back();
    tree.change_scene_to_node(demo);
    tree.step_frames(1, 1.0 / 60);
    first->press();
    EXPECT_EQ(demo->choice_index(0), 0);
}
