#include "game/interface/hud/camera_switch_button.h"

#include "game/simulation/game_system.h"

void CameraSwitchButton::_ready() { start_task(this, connect_camera()); }

Task CameraSwitchButton::connect_camera() {
    co_await next_frame();
    GameSystem* gs = GameSystem::get();
    if (gs && gs->camera_group.get()) connect("pressed", Callable(this, "_on_switch"));
}

void CameraSwitchButton::on_switch() {
    GameSystem* gs = GameSystem::get();
    if (Node* cameras = gs ? gs->camera_group.get() : nullptr) cameras->call("switch_cam2");
}

void CameraSwitchButton::bind_members(ClassBinder& b) { b.method("_on_switch", &CameraSwitchButton::on_switch); }

REGISTER_CLASS(CameraSwitchButton);
