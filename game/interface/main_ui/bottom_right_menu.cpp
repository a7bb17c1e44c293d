/*
 * Extends the buff-row menu with two buttons: a placement press is re-emitted as a signal, and a
 * camera press goes to the camera group held by GameSystem. That group answers back through
 * has_outside_cam, which decides whether the camera button can be pressed. The group is looked up
 * at each use, and without one these steps do nothing.
 */
#include "game/interface/main_ui/bottom_right_menu.h"

#include "engine/scene/animation_player.h"
#include "engine/ui/texture_button.h"
#include "game/simulation/game_system.h"

REGISTER_CLASS(BottomRightMenu);

BottomRightMenu::BottomRightMenu() {
    // Overrides the base defaults in the constructor, so the row path and the icon size of 32
    // instead of 64 are in place before _ready connects the buff signals.
    buff_row_path = NodePath("HBoxContainer/BuffPanel/BuffPanelScroll/BuffPanelV");
    buff_icon_size = 32.0;
    buff_touch_tooltip = false;
}

TextureButton* BottomRightMenu::get_placement_button() const { return get_node_as<TextureButton>(PLACEMENT_BUTTON); }
BaseButton* BottomRightMenu::get_change_cam_button() const { return get_node_as<BaseButton>(CHANGE_CAM_BUTTON); }

void BottomRightMenu::_ready() {
    // The base call registers the menu and connects the buff signals; without it the row would
    // stay empty.
    MainMenuNode::_ready();
    if (TextureButton* placement = get_placement_button())
        placement->connect("pressed", Callable(this, "_on_replacement_01_button_pressed"));
    if (BaseButton* cam = get_change_cam_button())
        cam->connect("pressed", Callable(this, "_on_change_cam_button_pressed"));
    start_task(this, follow_camera_group());
}

// One frame after start the world's cameras have registered themselves.
Task BottomRightMenu::follow_camera_group() {
    co_await next_frame();
    GameSystem* gs = GameSystem::get();
    if (Node* cameras = gs ? gs->camera_group.get() : nullptr)
        cameras->connect("has_outside_cam", Callable(this, "on_outside_cam_changed"));
}

// The copy of the button made by MainUI calls this as well, so one path serves entering and
// leaving placement mode.
void BottomRightMenu::_on_replacement_01_button_pressed() {
    emit("placed_button_pressed", Variant(static_cast<Object*>(get_placement_button())));
}

void BottomRightMenu::on_outside_cam_changed(bool has_ocam) {
    if (BaseButton* cam = get_change_cam_button()) cam->set_disabled(!has_ocam);
    if (auto* player = get_node_as<AnimationPlayer>(CAM_ANIMATION)) {
        const char* animation = has_ocam ? "enabled" : "RESET";
        if (player->has_animation(animation)) player->play(animation);
    }
}

void BottomRightMenu::_on_change_cam_button_pressed() {
    GameSystem* gs = GameSystem::get();
    if (Node* cameras = gs ? gs->camera_group.get() : nullptr) cameras->call("switch_cam2", Array{false});
}

void BottomRightMenu::bind_members(ClassBinder& b) {
    b.method("_on_replacement_01_button_pressed", &BottomRightMenu::_on_replacement_01_button_pressed);
    b.method("on_outside_cam_changed", &BottomRightMenu::on_outside_cam_changed);
    b.method("_on_change_cam_button_pressed", &BottomRightMenu::_on_change_cam_button_pressed);
    b.signal("placed_button_pressed");
}
