// The first scene of the game ("main_interface"): the start, tutorial, settings and exit
// buttons, the language buttons, and the slot screen with three slot rows, the new-slot button
// and one confirmation dialog. Entering it resets the global game state; choosing a slot or the
// tutorial hands over to the transition into the world.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/ui/control.h"

class Button;
class ConfirmationModal;
class SaveSlotRow;

class MainMenu : public Control {
    OBJ_CLASS(MainMenu, Control)

public:
    static constexpr const char* SCENE = "main_interface";
    static constexpr const char* WORLD_SCENE = "World";
    static constexpr const char* TUTORIAL_SCENE = "World_tutorial";
    static constexpr double WORLD_FADE = 2.0;
    static constexpr const char* SLOTS_FULL_HEADER = "存档已满，请删除旧存档后再创建";
    static constexpr const char* SLOTS_FULL_MESSAGE = "确定";

    MainMenu();

    // The slot waiting for deletion while its question is open; "" otherwise.
    String slot_to_delete;
    // The menu's music, started (cross-faded from the world's) when the menu opens.
    String music = "resource/sound/music/main_theme.wav";

    // Empties the inventory, resets crafting, removes all buffs, resets the house and sets the
    // time scale to 1.
    static void reset_game_state(SceneTree* tree);

    // Buttons, also callable from code.
    void _on_start_button_pressed();
    void _on_tutorial_button_pressed();
    void _on_settings_button_pressed();
    void _on_exit_button_pressed();
    void _on_new_slot_button_pressed();
    void _on_load_button_pressed(int64_t slot);
    void _on_delete_button_pressed(int64_t slot);
    // Rows and the new-slot button from the slots that exist now.
    void refresh_slots();
    // Captions that carry a number follow a language switch.
    void refresh_texts();

    Control* get_slot_panel() const;
    ConfirmationModal* get_dialog() const;
    SaveSlotRow* get_slot_row(int64_t slot) const;
    Button* get_new_slot_button() const;

    void _enter_tree() override;
    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    // Starts the transition into a world for slot; false (and the slot unchanged) when a
    // transition is already running.
    bool enter_world(const char* scene, const String& slot);
    Task ask_slots_full();
    Task ask_delete(String slot);
    void show_slot_panel();
    void on_slot_panel_input(const Variant& event);
};
