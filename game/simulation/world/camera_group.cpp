/*
 * Switches the view between the home camera and an optional outside camera. _ready collects the
 * cameras by unique name and starts at home; set_outside_cam then chooses or drops the outside
 * one, and switch_cam2 toggles between the two. Changes of view go through set_current_camera,
 * which records the camera that the next toggle compares with home. The signal has_outside_cam
 * tells listeners whether there is another view to offer.
 */
#include "game/simulation/world/camera_group.h"

#include "game/characters/player.h"
#include "game/simulation/game_system.h"
#include "game/simulation/world/touch_camera_controller.h"

REGISTER_CLASS(CameraGroup);

void CameraGroup::_ready() {
    if (GameSystem* gs = GameSystem::get()) gs->camera_group = WeakRef<Node>(this);
    home_camera = WeakRef<TouchCameraController>(get_node_as<TouchCameraController>(NodePath("%main_scene_cam")));
    // Only cameras found in the scene are stored, and the key is the name without the "%", as
    // set_outside_cam expects it.
    for (const char* name : {"outside_scene_cam", "fish_scene_cam"})
        if (auto* cam = get_node_as<Camera2D>(NodePath(String("%") + name))) cam_dict[name] = Variant(cam);
    switch_cam2();
    start_task(this, announce_later());
}

Task CameraGroup::announce_later() {
    co_await seconds(ANNOUNCE_DELAY);
    // The reference is read after the wait, so an outside camera chosen in the meantime is
    // counted.
    emit("has_outside_cam", outside_camera.get() != nullptr);
}

void CameraGroup::set_current_camera(Camera2D* cam) {
    current_camera_ = WeakRef<Camera2D>(cam);
    // Null only clears the record; no other camera is enabled or made current.
    if (!cam) return;
    cam->set_enabled(true);  // cameras waiting for their turn are kept disabled
    cam->make_current();
}

void CameraGroup::switch_cam2(bool focus_player) {
    TouchCameraController* home = home_camera.get();
    if (!home) return;
    Camera2D* outside = outside_camera.get();
    // Only the step from home to an existing outside camera leads outwards. In all other cases,
    // also at home with no outside camera, the home camera is selected and may move to the player.
    if (get_current_camera() == home && outside) {
        set_current_camera(outside);
        return;
    }
    set_current_camera(home);
    if (!focus_player) return;
    if (Player* player = Player::current()) home->move_cam_to(player->get_global_position());
}

void CameraGroup::set_outside_cam(const String& cam_name, bool focus_player) {
    // Naming a camera only stores it: the view stays as it is until switch_cam2 is called.
    if (!cam_name.empty()) {
        outside_camera = WeakRef<Camera2D>(variant_as<Camera2D>(cam_dict.get(cam_name, Variant())));
        emit("has_outside_cam", true);
        return;
    }
    // The reference must be cleared before the switch. Were it still set, switch_cam2 called at
    // home would go to the outside camera instead of staying.
    outside_camera.reset();
    emit("has_outside_cam", false);
    switch_cam2(focus_player);
}

void CameraGroup::bind_members(ClassBinder& b) {
    b.property("home_camera", &CameraGroup::home_camera, PROPERTY_READ_ONLY);
    b.property("cam_dict", &CameraGroup::cam_dict, PROPERTY_NONE);
    b.property("outside_camera", &CameraGroup::outside_camera, PROPERTY_READ_ONLY);
    b.property("current_camera", &CameraGroup::get_current_camera, &CameraGroup::set_current_camera, PROPERTY_NONE);
    b.method_v("switch_cam2",
               [](Object* o, const Array& args) { static_cast<CameraGroup*>(o)->switch_cam2(args.get(0).to_bool()); });
    b.method_v("set_outside_cam", [](Object* o, const Array& args) {
        static_cast<CameraGroup*>(o)->set_outside_cam(args.empty() ? String() : args.get(0).as_string(),
                                                      args.get(1).to_bool());
    });
    b.signal("has_outside_cam");
}
