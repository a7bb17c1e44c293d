// The world's pause menu: a gear button in the corner (or the ESC action) opens a box that saves
// the game, saves and returns to the main menu, or saves and quits. The game is paused while the
// box is open.
#pragma once

#include "engine/input/input_listener.h"
#include "engine/scene/canvas_layer.h"

class Control;

class InGameMenu : public CanvasLayer, public InputListener {
    OBJ_CLASS(InGameMenu, CanvasLayer)

public:
    static constexpr const char* SCENE = "scene/ui/in_game_menu";
    static constexpr const char* MAIN_MENU_SCENE = "main_interface";
    static constexpr int LAYER = 90;

    InGameMenu();

    void open();
    void close();
    bool is_open() const;
    void _on_save_pressed();
    void _on_back_pressed();
    void _on_quit_pressed();

    Control* get_box() const;

    void _ready() override;
    void _unhandled_input(const InputEvent& event) override;
    static void bind_members(ClassBinder& b);
};
