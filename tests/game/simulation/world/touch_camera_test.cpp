/*
 * Exercises the touch camera inside a live scene tree: clamping of offset and zoom, pinching,
 * one-finger panning, held zoom actions, room visibility by zoom, and switching between cameras.
 * The fixture gives each test a fresh tree with the simulation autoloads and one camera already in
 * it. Events go through feed, which updates the global Input state before the camera consumes the
 * event. Results that reach beyond the camera are read from the shared ZoomManager, GameSystem and
 * Camera2D's current camera.
 */
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

#include "engine/input/input.h"
#include "engine/scene/scene_tree.h"
#include "game/characters/player.h"
#include "game/houses/decorate_manager.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/zoom_manager.h"
#include "game/simulation/simulation_autoloads.h"
#include "game/simulation/world/camera_group.h"
#include "game/simulation/world/room.h"
#include "game/simulation/world/touch_camera_controller.h"

namespace {

// The decoration manager as the camera sees it: the mode and its state.
class FakeDecorateManager : public Node {
    OBJ_CLASS(FakeDecorateManager, Node)

public:
    bool is_decor_mode = false;
    int64_t current_state = DecorateManager::IDLE;
    // GameSystem holds the manager as a Node and this fake derives from Node alone, so the camera
    // can reach the two fields only by the names bound here. Renaming one cuts the camera off from
    // it.
    static void bind_members(ClassBinder& b) {
        b.property("is_decor_mode", &FakeDecorateManager::is_decor_mode);
        b.property("current_state", &FakeDecorateManager::current_state);
    }
};
REGISTER_CLASS(FakeDecorateManager);

class TouchCamera : public ::testing::Test {
protected:
    void SetUp() override {
        tree = new SceneTree();
        // The autoloads must exist before the camera enters the tree, because the camera becomes
        // ZoomManager's main_cam without any test assigning it.
        register_simulation_autoloads(tree);
        cam = new TouchCameraController();
        cam->can_pan = cam->can_zoom = true;
        tree->get_root()->add_child(cam);
        // Input is a global that outlives the tree. It is reset here and again in TearDown so that
        // an action or finger still held in one test can't act in the next.
        Input::get().reset();
    }
    void TearDown() override {
        Input::get().reset();
        delete tree;
    }
    void feed(const InputEvent& e) {
        // Input comes first because the camera reads held actions from it while consuming the
        // event. In the other order a wheel press would not yet count as "zoom_in" when the camera
        // looks.
        Input::get().update_from_event(e);
        cam->consume_input_event(e);
    }
    SceneTree* tree = nullptr;
    TouchCameraController* cam = nullptr;
};

}  // namespace

TEST_F(TouchCamera, OffsetStaysInsideRegionAndIsCentredWhenTheViewIsLarger) {
    // The default region (-400, -300)..(400, 300) and the default view 1280 x 720.
    const std::vector<std::tuple<double, Vector2, Vector2>> cases = {
        {2.0, {500, -500}, {80, -120}},
        {2.0, {-500, 500}, {-80, 120}},
        {2.0, {30, 40}, {30, 40}},
        // At zoom 1 the view is wider and taller than the region: it sits at the centre.
        {1.0, {239, 0}, {0, 0}},
        {1.0, {-1000, 77}, {0, 0}},
        // Wider than the region but not taller: x is centred, y clamped.
        {1.4, {500, 100}, {0, 300 - 360 / 1.4}},
    };
    // At zoom 2 half the view covers 640 / 2 = 320 by 360 / 2 = 180 world units, which leaves the
    // offset 400 - 320 = 80 and 300 - 180 = 120 to either side. So (500, -500) ends at (80, -120),
    // while (30, 40) is already inside and stays. At zoom 1.4 half the width is about 457, more
    // than 400, so x goes to the centre.
    for (const auto& [zoom, in, out] : cases) {
        SCOPED_TRACE(zoom);
        cam->set_zoom({zoom, zoom});
        cam->set_offset(in);
        cam->clamp_offset();
        EXPECT_NEAR(cam->get_offset().x, out.x, 1e-9);
        EXPECT_NEAR(cam->get_offset().y, out.y, 1e-9);
    }
    // Each axis is clamped by itself: 0.01 rises to the lower limit 0.1 and 50 drops to the upper
    // limit 10.
    cam->set_zoom({0.01, 50});
    cam->clamp_zoom();
    EXPECT_EQ(cam->get_zoom(), Vector2(0.1, 10));
}

TEST_F(TouchCamera, PinchScalesTheZoomOfTheMomentTheSecondFingerWentDown) {
    cam->set_zoom({1.5, 1.5});
    feed(InputEvent::touch(0, {600, 360}, true));
    feed(InputEvent::touch(1, {700, 360}, true));  // 100 apart
    cam->set_zoom({1.5, 1.5});
    // The new zoom is the starting zoom times current distance over starting distance: 1.5 x 200 /
    // 100 = 3.0 here, and 1.5 x 50 / 100 = 0.75 for the next drag.
    feed(InputEvent::drag(1, {800, 360}, {100, 0}));  // 200 apart
    EXPECT_NEAR(cam->get_zoom().x, 3.0, 1e-9);
    feed(InputEvent::drag(1, {650, 360}, {-150, 0}));  // 50 apart
    EXPECT_NEAR(cam->get_zoom().x, 0.75, 1e-9);
    feed(InputEvent::drag(1, {5000, 360}, {0, 0}));  // 4400 apart: 66x, held at the limit
    EXPECT_NEAR(cam->get_zoom().x, 10.0, 1e-9);

    // Fingers on one spot give no ratio: nothing changes, now or when one of them moves.
    feed(InputEvent::drag(1, {600, 360}, {0, 0}));
    EXPECT_NEAR(cam->get_zoom().x, 10.0, 1e-9);
    // Lifting the finger ends the old pinch, so the next press records a new starting distance.
    // With that distance at 0, the later drag to 100 apart would divide by zero if it were turned
    // into a ratio; the zoom stays at 10 and both fingers remain counted.
    feed(InputEvent::touch(1, {600, 360}, false));
    feed(InputEvent::touch(1, {600, 360}, true));  // down on top of finger 0: start distance 0
    feed(InputEvent::drag(1, {700, 360}, {100, 0}));
    EXPECT_NEAR(cam->get_zoom().x, 10.0, 1e-9);
    EXPECT_EQ(cam->get_touch_count(), 2);
}

TEST_F(TouchCamera, OneFingerPansByTheMotionOverTheZoom) {
    // Wide limits keep the clamp out of the way, so the offset shows the pan alone.
    cam->min_pan = {-5000, -5000};
    cam->max_pan = {5000, 5000};
    cam->set_zoom({2, 2});
    feed(InputEvent::touch(0, {100, 100}, true));
    // The view moves against the finger, scaled down by the zoom: (40, -10) / 2 = (20, -5),
    // subtracted from (0, 0), gives (-20, 5).
    feed(InputEvent::drag(0, {140, 90}, {40, -10}));
    EXPECT_NEAR(cam->get_offset().x, -20, 1e-9);
    EXPECT_NEAR(cam->get_offset().y, 5, 1e-9);

    cam->can_pan = false;
    feed(InputEvent::drag(0, {240, 90}, {100, 0}));
    EXPECT_NEAR(cam->get_offset().x, -20, 1e-9);
}

// In decoration mode the view still pans and zooms between pieces (another room's pieces can be
// reached); a piece being placed or moved holds it still and its fingers are forgotten.
TEST_F(TouchCamera, DecorationModeHoldsTheViewOnlyWhileAPieceIsOnThePointer) {
    GameSystem* gs = GameSystem::get();
    auto* decorate = new FakeDecorateManager();
    tree->get_root()->add_child(decorate);
    gs->decorate_manager = WeakRef<Node>(decorate);
    // At zoom 1 the default region is narrower than the view, so the clamp would pull each pan
    // back to the centre. The wider region lets the 200 unit drag show as -200.
    cam->min_pan = {-5000, -5000};
    cam->max_pan = {5000, 5000};
    decorate->is_decor_mode = true;
    feed(InputEvent::touch(0, {100, 100}, true));
    feed(InputEvent::drag(0, {300, 100}, {200, 0}));
    EXPECT_EQ(cam->get_offset(), Vector2(-200, 0)) << "no piece on the pointer: the view pans";
    // Pressing the action changes nothing by itself; the zoom steps when the camera consumes the
    // next event, so a mouse motion is fed to carry it.
    Input::get().action_press("zoom_in");
    feed(InputEvent::mouse_motion({300, 100}, {1, 0}));
    Input::get().action_release("zoom_in");
    EXPECT_NEAR(cam->get_zoom().x, 1.02, 1e-9);

    for (int64_t state : {int64_t(DecorateManager::PLACING_NEW), int64_t(DecorateManager::MOVING_EXISTING)}) {
        SCOPED_TRACE(state);
        decorate->current_state = state;
        const Vector2 offset = cam->get_offset(), zoom = cam->get_zoom();
        // This drag would pan if the view were free. While a piece is held it leaves the offset
        // alone and also empties the camera's list of fingers.
        feed(InputEvent::drag(0, {500, 100}, {200, 0}));
        EXPECT_EQ(cam->get_offset(), offset);
        EXPECT_EQ(cam->get_touch_count(), 0);
        Input::get().action_press("zoom_in");
        feed(InputEvent::mouse_motion({300, 100}, {1, 0}));
        Input::get().action_release("zoom_in");
        EXPECT_EQ(cam->get_zoom(), zoom);
        // The finger was forgotten above, so it is pressed again before the next state is tried.
        feed(InputEvent::touch(0, {100, 100}, true));
    }
}

TEST_F(TouchCamera, HeldZoomActionsStepOnEveryEvent) {
    Input::get().action_press("zoom_in");
    // Steps are added, not multiplied: five events at 0.02 each take 1.0 to 1.1. The single
    // "zoom_out" event below then gives 1.08, and it is a key press, which shows that the kind of
    // event doesn't matter.
    for (int i = 0; i < 5; ++i) feed(InputEvent::mouse_motion({300, 100 + double(i)}, {0, 1}));
    EXPECT_NEAR(cam->get_zoom().x, 1.1, 1e-9);
    Input::get().action_release("zoom_in");
    Input::get().action_press("zoom_out");
    feed(InputEvent::key(SDLK_a, true));
    EXPECT_NEAR(cam->get_zoom().y, 1.08, 1e-9);
    Input::get().action_release("zoom_out");
    // A wheel step holds "zoom_in" for its press: one step.
    feed(InputEvent::wheel({300, 100}, MOUSE_BUTTON_WHEEL_UP, true));
    feed(InputEvent::wheel({300, 100}, MOUSE_BUTTON_WHEEL_UP, false));
    EXPECT_NEAR(cam->get_zoom().x, 1.10, 1e-9);
}

TEST_F(TouchCamera, RoomsShowAboveTheThreshold) {
    auto* room = new Room();
    tree->get_root()->add_child(room);
    std::vector<bool> shown;
    ZoomManager::get()->connect("show_room", Callable([&](const Array& a) { shown.push_back(a.get(0).to_bool()); }));
    EXPECT_EQ(ZoomManager::get()->main_cam.get(), cam);
    // The threshold itself counts as hidden: 0.7 gives false and 0.71 gives true. Each zoom needs
    // a tree step before the signal and the room follow it.
    for (double z : {0.7, 0.71, 0.7, 2.0}) {
        cam->set_zoom({z, z});
        tree->step(1.0 / 60);
    }
    EXPECT_EQ(shown, std::vector<bool>({false, true, false, true}));
    EXPECT_TRUE(room->is_visible());
    cam->set_zoom({0.5, 3.0});  // the horizontal zoom decides
    tree->step(1.0 / 60);
    EXPECT_FALSE(room->is_visible());
}

TEST_F(TouchCamera, GroupSwitchesBetweenHomeAndOutsideAndGlidesHome) {
    Node* root = tree->get_root();
    // A node has one parent, so the camera leaves the root before it joins the scene built here.
    root->remove_child(cam);
    auto* group = new CameraGroup();
    auto* scene = new Node();
    scene->add_child(group);
    cam->set_name("main_scene_cam");
    auto* outside = new Camera2D();
    outside->set_name("outside_scene_cam");
    auto* fish = new Camera2D();
    fish->set_name("fish_scene_cam");
    for (Camera2D* c : {static_cast<Camera2D*>(cam), outside, fish}) {
        scene->add_child(c);
        // The owner and the unique name let the group find its cameras by name. All of this is set
        // before the scene enters the tree, so the cameras are in place when the group starts.
        c->set_owner(scene);
        c->set_unique_name_in_owner(true);
    }
    group->set_owner(scene);
    std::vector<bool> announced;
    group->connect("has_outside_cam", Callable([&](const Array& a) { announced.push_back(a.get(0).to_bool()); }));
    Player* player = Player::create();
    player->set_position({123, 45});
    scene->add_child(player);
    GameSystem::get()->player = WeakRef<Player>(player);
    root->add_child(scene);

    EXPECT_EQ(GameSystem::get()->camera_group.get(), group);
    EXPECT_EQ(Camera2D::get_current(), cam);
    group->set_outside_cam("outside_scene_cam");
    EXPECT_EQ(Camera2D::get_current(), cam);  // chosen, not shown yet
    group->switch_cam2();
    EXPECT_EQ(Camera2D::get_current(), outside);
    group->switch_cam2();
    EXPECT_EQ(Camera2D::get_current(), cam);
    group->switch_cam2();
    EXPECT_EQ(Camera2D::get_current(), outside);

    cam->min_pan = {-1000, -1000};
    cam->max_pan = {1000, 1000};
    // The largest zoom is where the glide ends. At zoom 2 the limits leave 1000 - 320 = 680 and
    // 1000 - 180 = 820 for the offset, so the player's (123, 45) is reached without clamping.
    cam->max_zoom = {2, 2};
    group->set_outside_cam("", true);  // home, gliding to the player at the largest zoom
    EXPECT_EQ(Camera2D::get_current(), cam);
    // Only set_outside_cam has announced so far, once for choosing the outside camera and once for
    // going home. The three switch_cam2 calls added nothing.
    EXPECT_EQ(announced, std::vector<bool>({true, false}));
    tree->step_frames(40);
    EXPECT_NEAR(cam->get_zoom().x, 2.0, 1e-9);
    EXPECT_NEAR(cam->get_offset().x, 123, 1e-9);
    EXPECT_NEAR(cam->get_offset().y, 45, 1e-9);

    tree->step_frames(150);  // past three seconds after start
    EXPECT_EQ(announced, std::vector<bool>({true, false, false}));
}
