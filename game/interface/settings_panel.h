// The pause overlay's panel, opened by the gear button in the world: the music and sound-effect
// volumes, save (its caption tells whether the write succeeded), back to the main menu, quit
// and the guide book. It runs while the game is paused; closing it resumes the game.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/ui/control.h"

class Button;
class SceneTree;

class SettingsPanel : public Control {
    OBJ_CLASS(SettingsPanel, Control)

public:
    static constexpr const char* SCENE = "scene/ui/settings_panel";
    static constexpr const char* MAIN_MENU_SCENE = "main_interface";
    static constexpr const char* SAVE_CAPTION = "SETTING_SAVE_GAME";
    static constexpr const char* SAVE_SUCCESS_CAPTION = "SETTING_SAVE_GAME_SUCCESS";
    static constexpr const char* SAVE_FAILED_CAPTION = "SETTING_SAVE_GAME_FAILED";
    // Seconds the outcome stays on the save button.
    static constexpr double SAVE_CAPTION_SECONDS = 1.2;

    SettingsPanel();

    // Resumes the game, hides the panel and emits "panel_closed".
    void _on_close_button_pressed();
    // Saves; the button tells the outcome once the write has finished.
    void _on_save_game_button_pressed();
    // Closes the panel (resuming the game), saves and goes back to the main menu.
    void _on_back_home_button_pressed();
    // Saves, waits for the write and quits without resuming.
    void _on_quit_game_button_pressed();
    // Emits "guide_visiting_requested".
    void _on_guide_visiting_button_pressed();

    Button* get_save_button() const;

    // Saves the world unless the main menu is the current scene, then fades to the main menu
    // (switches directly without the transition service). The menu has no world to save: a
    // save there would write its few records over the last slot played.
    static void return_to_main_menu(SceneTree* tree);

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    void on_save_written(bool written);
    Task restore_save_caption();

    bool awaiting_save_ = false;
    TaskId caption_task_ = 0;
};
