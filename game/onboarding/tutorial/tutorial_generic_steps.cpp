/*
 * Watches for single player actions and ends the running tutorial step through the inherited
 * complete(), which calls the target registered with the step. The zoom and pan steps ask
 * home_camera() anew in each frame, so they hold no camera pointer between frames. The pan step
 * also feeds pointer events to that camera, chosen by gui_takes_pointer().
 */
#include "game/onboarding/tutorial/tutorial_generic_steps.h"

#include "engine/input/input.h"
#include "engine/input/input_router.h"
#include "engine/ui/gui_router.h"
#include "engine/scene/node_2d.h"
#include "engine/ui/base_button.h"
#include "game/simulation/game_system.h"
#include "game/simulation/world/camera_group.h"
#include "game/simulation/world/touch_camera_controller.h"

REGISTER_CLASS(TutorialStepButtonPress);
REGISTER_CLASS(TutorialStepMouseSu);
REGISTER_CLASS(TutorialStepZoomIn);
REGISTER_CLASS(TutorialStepZoomOut);
REGISTER_CLASS(TutorialStepMoveScreen);

// Null at any missing link: no GameSystem, a camera group that is absent or of another type, or a
// group without a home camera. Callers test for null and try again in a later frame or event.
TouchCameraController* home_camera() {
    GameSystem* gs = GameSystem::get();
    auto* group = gs ? dynamic_cast<CameraGroup*>(gs->camera_group.get()) : nullptr;
    return group ? group->home_camera.get() : nullptr;
}

void TutorialStepButtonPress::_ready() {
    step_button = WeakRef<BaseButton>(dynamic_cast<BaseButton*>(get_node_or_null(NodePath("%step_button"))));
}

void TutorialStepButtonPress::_on_step_button_pressed() { complete(); }

void TutorialStepButtonPress::bind_members(ClassBinder&) {}

void TutorialStepMouseSu::_process(double) {
    if (Input::get().is_action_just_pressed("zoom_in")) complete();
}

void TutorialStepZoomIn::_process(double) {
    TouchCameraController* cam = home_camera();
    // This tests a state, not a change: a camera already past the threshold completes the step in
    // its first processed frame. With the default 1.4, a zoom of exactly 1.4 does not count, 1.41
    // does.
    if (cam && cam->get_zoom().x > zoom_detect_thres) complete();
}

void TutorialStepZoomIn::bind_members(ClassBinder& b) {
    b.property("zoom_detect_thres", &TutorialStepZoomIn::zoom_detect_thres);
}

void TutorialStepZoomOut::_process(double) {
    TouchCameraController* cam = home_camera();
    // With the default thresholds a camera that has just passed 1.4 must come back below 1.1, so
    // the zoom left by the zoom-in step does not complete this one.
    if (cam && cam->get_zoom().x < zoom_detect_thres) complete();
}

void TutorialStepZoomOut::bind_members(ClassBinder& b) {
    b.property("zoom_detect_thres", &TutorialStepZoomOut::zoom_detect_thres);
}

void TutorialStepMoveScreen::_ready() {
    // Without a Node2D of that name the reference stays null, and _process then never completes
    // the step.
    target_marker = WeakRef<Node2D>(dynamic_cast<Node2D*>(get_node_or_null(NodePath("%target_marker"))));
}

bool gui_takes_pointer(const InputEvent& event) {
    const bool pointer = event.type == InputEvent::MOUSE_BUTTON || event.type == InputEvent::MOUSE_MOTION ||
                         event.type == InputEvent::SCREEN_TOUCH || event.type == InputEvent::SCREEN_DRAG;
    GuiRouter* gui = GuiRouter::get();
    return pointer && gui && gui->find_control_at(event.position) != nullptr;
}

// What the interface leaves reaches the camera by itself; only what the step's card or another
// control would take is handed over, so that no touch moves the view twice.
void TutorialStepMoveScreen::_input(const InputEvent& event) {
    TouchCameraController* cam = home_camera();
    if (cam && gui_takes_pointer(event)) cam->consume_input_event(event);
}

void TutorialStepMoveScreen::_process(double) {
    TouchCameraController* cam = home_camera();
    Node2D* marker = target_marker.get();
    // With the marker at (0, -200) and the default 100, an offset of (0, -120) is 80 away and
    // completes the step; (0, -100) is exactly 100 away and does not.
    if (cam && marker && marker->get_global_position().distance_to(cam->get_offset()) < dist_thres) complete();
}

void TutorialStepMoveScreen::bind_members(ClassBinder& b) {
    b.property("dist_thres", &TutorialStepMoveScreen::dist_thres);
}
