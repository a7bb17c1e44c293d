/*
 * Checks the figure from three sides: skins that fill slots with attachment names, animations that
 * move bones, and tracks that add up or follow a queue. A sprite gets its skeleton data first,
 * then a skin or an animation; time moves by calling _process directly, without a scene tree.
 * Results are read from slot attachments, bone transforms or the colours a recording renderer
 * received. The track test uses a small rig with constant angles instead of the shared figure, so
 * that each expected angle can be added up by hand.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "engine/render/headless_renderer.h"
#include "engine/runtime/figure_skeleton.h"

namespace {

// The colours drawn by one frame of the sprite, in draw order.
std::vector<Color> drawn_colours(SkeletonSprite& sprite) {
    HeadlessRenderer r;
    r.set_recording(true);
    r.begin_frame();
    r.set_transform(Transform2D::translation({200, 300}));
    sprite._draw(r);
    r.end_frame();
    std::vector<Color> colours;
    for (const auto& c : r.commands()) colours.push_back(c.color);
    return colours;
}

// Alpha is left out, and each channel may differ by just under 0.01, about two and a half steps of
// 1/255, so rounding does not matter.
bool has_colour(const std::vector<Color>& colours, const char* html) {
    Color want = Color::from_html(html);
    for (const Color& c : colours)
        if (std::abs(c.r - want.r) < 0.01 && std::abs(c.g - want.g) < 0.01 && std::abs(c.b - want.b) < 0.01)
            return true;
    return false;
}

}  // namespace

TEST(FigureSkeleton, SkinsPickShapesAndColoursOfEachPart) {
    SkeletonSprite sprite;
    sprite.set_skeleton_data(FigureSkeleton::shared());
    ASSERT_TRUE(sprite.set_skin_by_name("Woman1"));
    sprite.set_slots_to_setup_pose();
    EXPECT_EQ(sprite.get_slot_attachment("hair"), "long#8a5a2b");
    EXPECT_EQ(sprite.get_slot_attachment("body"), "dress#e8849a");
    std::vector<Color> colours = drawn_colours(sprite);
    EXPECT_TRUE(has_colour(colours, "#e8849a"));  // dress
    EXPECT_TRUE(has_colour(colours, "#8a5a2b"));  // hair
    EXPECT_TRUE(has_colour(colours, "#f3d2b3"));  // face and hands

    // A part skin laid over the base changes only its parts.
    Ref<SkeletonSkin> custom = sprite.new_skin("custom");
    custom->add_skin(FigureSkeleton::shared()->find_skin("Woman1"));
    // The order counts: both skins dress the hair, and the one added later wins, while the body
    // from Woman1 stays as it was.
    custom->add_skin(FigureSkeleton::shared()->find_skin("hair4"));
    sprite.set_skin(custom);
    sprite.set_slots_to_setup_pose();
    EXPECT_EQ(sprite.get_slot_attachment("hair"), "spiky#c49a5a");
    EXPECT_EQ(sprite.get_slot_attachment("body"), "dress#e8849a");
    EXPECT_FALSE(has_colour(drawn_colours(sprite), "#8a5a2b"));

    // The transition's runners wear "NPC/" skins.
    int npc = 0;
    // rfind with position 0 can only match at the start, so this adds 1 for each name with the
    // prefix.
    for (const String& name : FigureSkeleton::shared()->get_skin_names()) npc += name.rfind("NPC/", 0) == 0;
    EXPECT_GE(npc, 3);
    EXPECT_FALSE(sprite.set_skin_by_name("NoSuchSkin"));
}

TEST(FigureSkeleton, AttachmentNamesParseOrAreRefused) {
    // A name is a shape, then optional colours. shoe shows that the colours may be left out,
    // shirt#12 fails on its colour and #ffffff fails for want of a shape.
    struct Case {
        const char* name;
        bool ok;
        const char* shape;
    } cases[] = {
        {"round#f3d2b3", true, "round"}, {"short#5b8fc9#f3d2b3", true, "short"},
        {"shoe", true, "shoe"},          {"shirt#12", false, ""},
        {"#ffffff", false, ""},          {"", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        String shape;
        Color main, second;
        EXPECT_EQ(FigureSkeleton::parse_attachment(c.name, shape, main, second), c.ok);
        if (c.ok) {
            EXPECT_EQ(shape, c.shape);
        }
    }
    // A malformed attachment draws nothing instead of failing.
    HeadlessRenderer r;
    r.set_recording(true);
    r.begin_frame();
    FigureSkeleton::paint(r, "body", "shirt#zz");
    r.end_frame();
    EXPECT_TRUE(r.commands().empty());
}

TEST(FigureSkeleton, EveryAnimationMovesTheParts) {
    const char* moving_bone[][2] = {
        {"idle", "head"},   {"walk", "leg_front"}, {"run", "arm_front"},
        {"sleep", "torso"}, {"work", "arm_front"}, {"Run", "leg_back"},
    };
    for (const auto& row : moving_bone) {
        SCOPED_TRACE(row[0]);
        SkeletonSprite sprite;
        sprite.set_skeleton_data(FigureSkeleton::shared());
        ASSERT_TRUE(sprite.set_animation(row[0], true, 0));
        const double duration = FigureSkeleton::shared()->animations.at(row[0]).duration;
        std::vector<Transform2D> samples;
        // Samples fall at 0, 1/4, 1/2 and 3/4 of the loop. The fourth _process call completes it,
        // so the transform read after the loop must match the first sample.
        for (int i = 0; i < 4; ++i) {
            samples.push_back(sprite.get_bone_transform(row[1]));
            sprite._process(duration / 4);
        }
        bool moved = false;
        for (const Transform2D& t : samples) moved |= t != samples[0];
        EXPECT_TRUE(moved);
        // A loop comes back to where it started.
        Transform2D again = sprite.get_bone_transform(row[1]);
        EXPECT_NEAR(again.origin.x, samples[0].origin.x, 1e-6);
        EXPECT_NEAR(again.origin.y, samples[0].origin.y, 1e-6);
    }
}

TEST(FigureSkeleton, WalkingSwingsLegsOppositeAndSleepLiesDownWithClosedEyes) {
    SkeletonSprite sprite;
    sprite.set_skeleton_data(FigureSkeleton::shared());
    sprite.set_slots_to_setup_pose();
    const Transform2D standing_head = sprite.get_bone_transform("head");
    ASSERT_TRUE(sprite.set_animation("walk"));
    sprite._process(FigureSkeleton::shared()->animations.at("walk").duration / 4);
    // A quarter into the step the legs point to opposite sides.
    double front = sprite.get_bone_transform("foot_front").origin.x;
    double back = sprite.get_bone_transform("foot_back").origin.x;
    EXPECT_GT(std::abs(front - back), 20);

    ASSERT_TRUE(sprite.set_animation("sleep"));
    // An attachment name may carry colours after the shape, so only its start is compared. The eye
    // closes with set_animation itself, before any _process call.
    EXPECT_TRUE(sprite.get_slot_attachment("eye").rfind("closed", 0) == 0);
    const Transform2D lying_head = sprite.get_bone_transform("head");
    // Lying, the head is near the ground beside the feet instead of above them.
    EXPECT_LT(standing_head.origin.y, -90);
    // Y grows downwards, so height above the ground is negative: the standing head is beyond -90,
    // the lying one no higher than 30.
    EXPECT_GT(lying_head.origin.y, -30);
    sprite.set_empty_animation(0, 0.2);
    EXPECT_TRUE(sprite.get_slot_attachment("eye").rfind("dot", 0) == 0);
    EXPECT_FALSE(sprite.set_animation("fly"));
}

namespace {

// A rig of one bone and two animations that turn it by known angles.
Ref<SkeletonData> one_bone_rig() {
    Ref<SkeletonData> d = Ref<SkeletonData>::make();
    // Neither bone has a turn of its own, so the arm's angle is just the sum of what the tracks
    // add.
    d->bones = {{"root", "", {0, 0}, 0}, {"arm", "root", {10, 0}, 0}};
    BoneWave lift;
    lift.bone = "arm";
    lift.base = 1.0;
    d->animations["Lift"] = {"Lift", 1.0, {lift}, {}};
    BoneWave base;
    base.bone = "arm";
    base.base = 0.5;
    d->animations["Walk"] = {"Walk", 1.0, {base}, {}};
    return d;
}

double arm_angle(const SkeletonSprite& s) {
    Transform2D t = s.get_bone_transform("arm");
    // The angle of the x axis, within -pi to pi; the largest sum used, 1.5, does not wrap.
    return std::atan2(t.x.y, t.x.x);
}

}  // namespace

TEST(SkeletonTracks, UpperTrackAddsToTheLowerAndQueuesRunAfterTheirDelay) {
    SkeletonSprite sprite;
    sprite.set_skeleton_data(one_bone_rig());
    ASSERT_TRUE(sprite.set_animation("Walk", true, 0));
    EXPECT_TRUE(sprite.has_animation("Lift"));
    EXPECT_FALSE(sprite.has_animation("Fly"));
    // Track 1: Lift once after a 0.5 s delay, then mix out to empty over 0.5 s.
    ASSERT_TRUE(sprite.add_animation("Lift", false, 0.5, 1));
    sprite.add_empty_animation(1, 0.5);
    EXPECT_FALSE(sprite.add_animation("Fly", false, 0.0, 1));
    sprite._process(0.25);
    EXPECT_EQ(sprite.get_track(1).animation, "") << "still waiting for its delay";
    EXPECT_NEAR(arm_angle(sprite), 0.5, 1e-9);
    // 0.55 s in all, past the 0.5 s delay: Lift's 1.0 is added to Walk's 0.5.
    sprite._process(0.3);
    EXPECT_EQ(sprite.get_track(1).animation, "Lift");
    EXPECT_NEAR(arm_angle(sprite), 1.5, 1e-9) << "track 1 over track 0";
    // At 1.55 s Lift has run its full 1.0 s and the empty animation has taken its place.
    sprite._process(1.0);
    EXPECT_EQ(sprite.get_track(1).animation, "") << "played once, then the queued empty animation";
    // At 1.8 s the 0.5 s mix is under way, so the angle lies between 1.5 and 0.5; by 2.3 s it is
    // over.
    sprite._process(0.25);
    double mixing = arm_angle(sprite);
    EXPECT_GT(mixing, 0.5);
    EXPECT_LT(mixing, 1.5);
    sprite._process(0.5);
    EXPECT_NEAR(arm_angle(sprite), 0.5, 1e-9) << "mixed out";
    EXPECT_TRUE(sprite.get_queue(1).empty());
    // Clearing a track drops its queue at once.
    sprite.add_animation("Lift", false, 2.0, 1);
    sprite.clear_track(1);
    EXPECT_TRUE(sprite.get_queue(1).empty());
    EXPECT_EQ(sprite.get_track(0).animation, "Walk");
}
