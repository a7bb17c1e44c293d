/*
 * Connects the button to the camera group one frame after it starts, then lets the group's signal
 * switch it on and off. A press is forwarded to the group by method name.
 */
#include "game/interface/hud/camera_switch_button.h"

#include "game/simulation/game_system.h"
#include "game/simulation/world/camera_group.h"

void CameraSwitchButton::_ready() { start_task(this, connect_camera()); }

Task CameraSwitchButton::connect_camera() {
    co_await next_frame();
    GameSystem* gs = GameSystem::get();
    Node* cameras = gs ? gs->camera_group.get() : nullptr;
    // Like the bottom-right menu's camera button: usable only while an outside camera is chosen.
    set_disabled(true);
    // Without a camera group the button stays disabled and unconnected for good, as nothing tries
    // again.
    if (!cameras) co_return;
    connect("pressed", Callable(this, "_on_switch"));
    cameras->connect("has_outside_cam", Callable(this, "set_disabled_by_outside_cam"));
    // The signal reports later changes; this reads the present state, which may have been set
    // before the connection was made.
    if (auto* group = dynamic_cast<CameraGroup*>(cameras)) set_disabled(!group->outside_camera.get());
}

void CameraSwitchButton::set_disabled_by_outside_cam(bool has_outside_cam) { set_disabled(!has_outside_cam); }

void CameraSwitchButton::on_switch() {
    GameSystem* gs = GameSystem::get();
    if (Node* cameras = gs ? gs->camera_group.get() : nullptr) cameras->call("switch_cam2");
}

void CameraSwitchButton::bind_members(ClassBinder& b) {
    b.method("_on_switch", &CameraSwitchButton::on_switch);
    b.method("set_disabled_by_outside_cam", &CameraSwitchButton::set_disabled_by_outside_cam);
}

REGISTER_CLASS(CameraSwitchButton);
