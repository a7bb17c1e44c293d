// The company scene's seated avatars and walkers, the avatars of the recruitment card, and the
// video tutorial panel with its clip.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/runtime/video_stream_player.h"
#include "engine/scene/navigation_agent_2d.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "game/careers/avatar_utils.h"
#include "game/careers/company/avatar_skin.h"
#include "game/careers/company/company_scene.h"
#include "game/careers/company/company_walker.h"
#include "game/careers/company/employee_thinking.h"
#include "game/careers/company/video_tutorial_panel.h"
#include "game/careers/company_data.h"
#include "game/careers/recruitment/recruitment_panel.h"
#include "game/characters/npc_state_machine1.h"
#include "game/characters/pure_skin.h"

namespace {

// Despite the name the look is fixed; each call makes a new employee with the same parts. Tests
// that need a difference change a field afterwards.
Ref<Employee> random_look() {
    Ref<Employee> e = Ref<Employee>::make();
    e->base_skin = "Man2";
    e->eye = "eye2";
    e->hair = "hair3";
    e->torso = "torso1";
    e->legs = "legs2";
    e->foot = "shoes1";
    return e;
}

// The attachments of the given skins laid over one another in order.
std::map<String, String> composed(const SkeletonSprite& sprite, const Array& names) {
    // Builds the expected result with the sprite's own composing, so the tests depend on the order
    // of the skins and not on single attachments. The skin's name does not matter, as only the
    // attachments are returned.
    return sprite.compose_skin("x", names)->attachments;
}

// Collects the avatars sitting in the scene. Those already queued for deletion are passed over,
// since a replaced avatar can remain a child until the frame ends and would be counted twice.
std::vector<PureSkin*> seated(const CompanyScene& scene) {
    std::vector<PureSkin*> out;
    for (Node* n : scene.get_node("ysort_parent")->get_children())
        if (auto* p = object_cast<PureSkin>(n); p && !p->is_queued_for_deletion()) out.push_back(p);
    return out;
}

TEST(CompanyAvatars, CardAvatarWearsItsSkinsStillAndSeatedOnesSitOverMan2) {
    SceneTree tree;
    Ref<Employee> e = random_look();
    auto* card = object_cast<Control>(SceneRegistry::instantiate(RecruitmentPanel::CARD_SCENE));
    ASSERT_NE(card, nullptr);
    tree.get_root()->add_child(card);
    // Called by name because the card is held as a plain Control; the employee travels as an
    // object inside the argument array.
    card->call("register_ui", Array{Variant(static_cast<Object*>(e.ptr()))});
    auto* avatar = object_cast<AvatarSkin>(card->get_node_or_null(NodePath("%avatar_skin")));
    ASSERT_NE(avatar, nullptr);
    const Array parts{"Man2", "eye2", "hair3", "torso1", "legs2", "shoes1"};
    EXPECT_EQ(AvatarUtils::skin_list(*e), parts);
    EXPECT_EQ(avatar->skin_2()->get_skin()->attachments, composed(*avatar->skin_2(), parts));
    EXPECT_EQ(avatar->skin_2()->get_skin()->name, "custom-skin");
    // An empty animation on track 0 means that the card's avatar stands still.
    EXPECT_EQ(avatar->skin_2()->get_track(0).animation, "");

    auto* scene = object_cast<CompanyScene>(
        SceneRegistry::instantiate(String(CompanyData::SCENE_FOLDER) + "company_scene_internet"));
    ASSERT_NE(scene, nullptr);
    tree.get_root()->add_child(scene);
    scene->update_employee_pos(Dictionary{{0, Variant(static_cast<Object*>(e.ptr()))}});
    ASSERT_EQ(seated(*scene).size(), 1u);
    PureSkin* sitter = seated(*scene).front();
    // The base goes first and the employee's own parts follow, their body skin included. Here that
    // puts Man2 over Man2 and changes nothing; with Woman1 the second body would cover the first.
    Array over_man2{"Man2"};
    for (const Variant& p : parts) over_man2.push_back(p);
    EXPECT_EQ(sitter->get_skin()->attachments, composed(*sitter, over_man2));
    EXPECT_EQ(sitter->get_track(0).animation, "Sit");
    EXPECT_TRUE(sitter->get_track(0).loop);
}

TEST(CompanyScene, EverySeatChangeRedrawsTheSeatedAvatarsAtTheirMarkers) {
    SceneTree tree;
    auto* scene = object_cast<CompanyScene>(
        SceneRegistry::instantiate(String(CompanyData::SCENE_FOLDER) + "company_scene_restaurant"));
    tree.get_root()->add_child(scene);
    // Seats 0 and 2 are used below, so at least three markers are needed.
    ASSERT_GE(scene->employee_pos_markers.size(), 3u);
    Ref<Employee> a = random_look(), b = random_look();
    b->base_skin = "Woman1";
    scene->update_employee_pos(
        Dictionary{{0, Variant(static_cast<Object*>(a.ptr()))}, {2, Variant(static_cast<Object*>(b.ptr()))}});
    tree.step(1.0 / 60);
    EXPECT_EQ(seated(*scene).size(), 2u);
    // The dictionary is the complete new seating and not an addition: seat 2 is missing from it,
    // so the avatar there goes, and seat 0 passes from one employee to the other.
    scene->update_employee_pos(Dictionary{{0, Variant(static_cast<Object*>(b.ptr()))}});
    tree.step(1.0 / 60);
    ASSERT_EQ(seated(*scene).size(), 1u);
    EXPECT_EQ(seated(*scene).front()->get_global_position(),
              scene->employee_pos_markers[0].get()->get_global_position());
    EXPECT_EQ(scene->placed_employee.size(), 1u);
    scene->remove_employee(0);
    // Nobody sits at seat 5; removing from an empty seat must do nothing.
    scene->remove_employee(5);
    tree.step(1.0 / 60);
    EXPECT_TRUE(seated(*scene).empty());
}

// A scene of the parts the walkers need, its waypoints 300 apart.
CompanyScene* walker_scene(SceneTree& tree) {
    // The parts are created and the waypoints moved before the scene enters the tree, so it finds
    // them complete from the start. The tree's root owns the scene from then on.
    auto* scene = new CompanyScene();
    for (const char* name : {"employee_pos_parent", "ysort_parent", "walker_parent", "waypoint1", "waypoint2"})
        scene->create_child<Node2D>(name);
    scene->get_node_as<Node2D>("waypoint1")->set_position({100, 400});
    scene->get_node_as<Node2D>("waypoint2")->set_position({400, 400});
    tree.get_root()->add_child(scene);
    return scene;
}

// Gives an empty name when no state is active, so a comparison simply fails instead of following a
// null pointer.
String state_of(CompanyWalker* w) {
    State* s = w->npc_state_machine_1()->get_current_state();
    return s ? s->get_name() : String();
}

TEST(CompanyWalkers, WalkToTheFarWaypointThinkAndWalkBack) {
    SceneTree tree;
    Random::seed(3);
    CompanyScene* scene = walker_scene(tree);
    Array crowd{Variant(static_cast<Object*>(random_look().ptr())), Variant(static_cast<Object*>(random_look().ptr()))};
    scene->register_walkers(crowd);
    scene->place_walker();
    scene->place_walker();  // placing again leaves one set
    tree.step(1.0 / 60);
    ASSERT_EQ(scene->walkers().size(), 2u);
    auto* w = object_cast<CompanyWalker>(scene->walkers().front());
    // Walkers take their employees in the order of the crowd, and they refer to the same object
    // rather than to a copy.
    EXPECT_EQ(w->cache_employee.ptr(), variant_as<Employee>(crowd[0]));
    auto* think = object_cast<EmployeeThinking>(w->npc_state_machine_1()->get_node("employee_thinking"));
    // Short thinking times keep the test brief: at most 1.5 seconds, which the wait of 2 seconds
    // further down is sure to outlast.
    think->min_think_time = 0.5;
    think->max_think_time = 1.5;
    // The walker is put on the first waypoint before the state changes, which makes the second,
    // 300 away, the far one to walk to.
    w->set_global_position({100, 400});
    w->npc_state_machine_1()->change_state("employee_walk_cross");
    bool arrived = false;
    // Allows five seconds at 60 steps each. The loop stops at the first step in the thinking
    // state, so the position is read on arrival and not after a walk back.
    for (int i = 0; i < 60 * 5 && !arrived; ++i) {
        tree.step(1.0 / 60);
        arrived = state_of(w) == "employee_thinking";
    }
    ASSERT_TRUE(arrived);
    EXPECT_NEAR(w->get_global_position().x, 400, 8);
    EXPECT_GE(think->state_duration, 0.5);
    EXPECT_LE(think->state_duration, 1.5);
    for (int i = 0; i < 60 * 2 && state_of(w) == "employee_thinking"; ++i) tree.step(1.0 / 60);
    EXPECT_EQ(state_of(w), "employee_walk_cross");
    for (int i = 0; i < 60 * 4 && state_of(w) == "employee_walk_cross"; ++i) tree.step(1.0 / 60);
    EXPECT_NEAR(w->get_global_position().x, 100, 8);

    // Too short a walk stops on the way.
    auto* walk = object_cast<NPCState1>(w->npc_state_machine_1()->get_node("employee_walk_cross"));
    // Half a second is 30 steps, too few for 300 units. The 40 steps below end the walk by time
    // and leave the walker 10 steps into its thinking, which lasts at least 30.
    walk->state_duration = 0.5;
    w->set_global_position({100, 400});
    w->npc_state_machine_1()->change_state("employee_walk_cross");
    for (int i = 0; i < 40; ++i) tree.step(1.0 / 60);
    EXPECT_EQ(state_of(w), "employee_thinking");
    EXPECT_GT(w->get_global_position().x, 110);
    EXPECT_LT(w->get_global_position().x, 390);

    // Both waypoints near: the target stays.
    w->near_dist = 1000;
    const Vector2 target = w->navigation_agent()->get_target_position();
    w->set_far_target();
    EXPECT_EQ(w->navigation_agent()->get_target_position(), target);

    scene->destroy_walker();
    tree.step(1.0 / 60);
    EXPECT_TRUE(scene->walkers().empty());
}

// In a shipped company scene the crowd walks the whole aisle: after a while walkers stand in
// both halves of the scene, not all at its left edge.
TEST(CompanyWalkers, TheCrowdSpreadsOverTheWholeAisle) {
    SceneTree tree;
    // The seed fixes the random choices, so the places where the walkers are found are repeatable.
    Random::seed(11);
    auto* scene = object_cast<CompanyScene>(
        SceneRegistry::instantiate(String(CompanyData::SCENE_FOLDER) + "company_scene_internet"));
    ASSERT_NE(scene, nullptr);
    tree.get_root()->add_child(scene);
    Array crowd;
    for (int i = 0; i < 6; ++i) crowd.push_back(Variant(static_cast<Object*>(random_look().ptr())));
    scene->register_walkers(crowd);
    scene->place_walker();
    const double left = scene->get_node_as<Node2D>("waypoint1")->get_global_position().x;
    const double right = scene->get_node_as<Node2D>("waypoint2")->get_global_position().x;
    const double middle = (left + right) / 2;
    int seen_right = 0, seen_left = 0;
    // Runs 30 seconds and looks once a second: 30 samples of 6 walkers are 180 positions. Sampling
    // over time matters, because at a single moment the crowd may happen to be on one side.
    for (int i = 0; i < 60 * 30; ++i) {
        tree.step(1.0 / 60);
        if (i % 60) continue;
        for (Node* n : scene->walkers()) {
            const double x = object_cast<Node2D>(n)->get_global_position().x;
            // Ten units of tolerance let a walker overshoot a waypoint slightly without failing.
            EXPECT_GE(x, left - 10);
            EXPECT_LE(x, right + 10);
            (x > middle ? seen_right : seen_left)++;
        }
    }
    EXPECT_GT(seen_right, 0);
    EXPECT_GT(seen_left, 0);
}

// The durations place frame 0 at 0 to 1 second, frame 1 at 1 to 3 and frame 2 at 3 to 3.5. Their
// unequal lengths show that the frame is found by adding up durations.
Ref<VideoClip> three_frames() {
    Ref<VideoClip> clip = Ref<VideoClip>::make();
    for (double d : {1.0, 2.0, 0.5})
        clip->frames.push_back(Dictionary{{"picture", "p"}, {"caption", "c"}, {"duration", d}});
    return clip;
}

TEST(VideoPlayer, ReportsItsPositionFromTheFramesAndWrapsWhenLooping) {
    SceneTree tree;
    auto* player = new VideoStreamPlayer();
    tree.get_root()->add_child(player);
    player->stream = three_frames();
    EXPECT_DOUBLE_EQ(player->stream->get_length(), 3.5);
    player->play();
    EXPECT_TRUE(player->is_playing());
    EXPECT_EQ(player->get_current_frame(), 0);
    tree.set_paused(true);  // plays while the game is paused
    // 90 steps of 1/60 are 1.5 seconds, inside frame 1. The position is compared with a tolerance
    // because it is a sum of many small steps.
    tree.step_frames(90, 1.0 / 60);
    EXPECT_NEAR(player->get_stream_position(), 1.5, 1e-6);
    EXPECT_EQ(player->get_current_frame(), 1);
    // The player's own pause is separate from the tree's: the tree is paused throughout, yet this
    // call is what stops the clip.
    player->set_paused(true);
    tree.step_frames(30, 1.0 / 60);
    EXPECT_NEAR(player->get_stream_position(), 1.5, 1e-6);
    player->set_paused(false);
    // 100 steps add 1.67 seconds to the 1.5, which makes 3.17 and lands in frame 2. The next 60
    // would reach 4.17, past the end, so the position stays at 3.5.
    tree.step_frames(100, 1.0 / 60);
    EXPECT_EQ(player->get_current_frame(), 2);
    tree.step_frames(60, 1.0 / 60);
    EXPECT_FALSE(player->is_playing());  // no loop: it ends
    EXPECT_DOUBLE_EQ(player->get_stream_position(), 3.5);

    player->loop = true;
    // Playing after the end begins again at 0. 240 steps are 4 seconds, and 4 - 3.5 = 0.5 puts the
    // looping clip back in frame 0.
    player->play();
    tree.step_frames(240, 1.0 / 60);
    EXPECT_TRUE(player->is_playing());
    EXPECT_NEAR(player->get_stream_position(), 0.5, 1e-6);
    EXPECT_EQ(player->get_current_frame(), 0);
    player->stop();
    EXPECT_EQ(player->get_stream_position(), 0);
}

TEST(VideoTutorialPanel, ShowingPlaysFromTheStartPausedAndHidingResumes) {
    SceneTree tree;
    auto* panel = object_cast<VideoTutorialPanel>(SceneRegistry::instantiate(VideoTutorialPanel::SCENE));
    ASSERT_NE(panel, nullptr);
    // The short clip is put in before the panel enters the tree, so the positions below follow
    // from known durations.
    panel->video_stream_player()->stream = three_frames();
    tree.get_root()->add_child(panel);
    EXPECT_FALSE(panel->is_visible());
    EXPECT_FALSE(tree.is_paused());
    panel->show();
    EXPECT_TRUE(tree.is_paused());
    // The tree is paused by the panel, but the clip moves on: 60 steps bring it to 1 second.
    tree.step_frames(60, 1.0 / 60);
    EXPECT_NEAR(panel->video_stream_player()->get_stream_position(), 1.0, 1e-6);
    panel->hide();
    EXPECT_FALSE(tree.is_paused());
    // The second showing has to begin at 0 again and not at the 1 second reached before hiding.
    panel->show();
    EXPECT_EQ(panel->video_stream_player()->get_stream_position(), 0);
    EXPECT_TRUE(panel->video_stream_player()->is_playing());
}

}  // namespace
