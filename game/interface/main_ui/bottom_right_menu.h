// The main interface's bottom-right menu: the placement button, the change-camera button and a
// column of small buff icons. A press on the placement button is handed on as
// placed_button_pressed with the button, which the main interface's placement toggle answers.
#pragma once

#include "engine/scene/coroutine.h"
#include "game/interface/main_ui/main_menu_node.h"

class TextureButton;
class BaseButton;
class AnimationPlayer;

class BottomRightMenu : public MainMenuNode {
    OBJ_CLASS(BottomRightMenu, MainMenuNode)

public:
    static constexpr const char* PLACEMENT_BUTTON = "HBoxContainer/replacement01_button";
    static constexpr const char* CHANGE_CAM_BUTTON = "change_cam_button";
    static constexpr const char* CAM_ANIMATION = "change_cam_button/camb_ani";

    BottomRightMenu();

    TextureButton* get_placement_button() const;
    BaseButton* get_change_cam_button() const;

    // The placement button's press: emits placed_button_pressed with the placement button.
    void _on_replacement_01_button_pressed();
    // true enables the change-camera button and plays "enabled"; false disables it, "RESET".
    void on_outside_cam_changed(bool has_ocam);
    void _on_change_cam_button_pressed();

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    Task follow_camera_group();
};
