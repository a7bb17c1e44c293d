/*
 * Builds the settings overlay in code, wires its buttons and carries out what each one asks for.
 * The constructor makes the parts and _ready finds them again by name, with one table of rows
 * feeding both passes. A save goes out through the saving service and comes back as its
 * save_written signal, which on_save_written turns into a caption and a timed task that restores
 * the usual one. Closing and opening the guide are announced as signals, while going home and
 * quitting save first and then act on the scene or the tree.
 */
#include "game/interface/settings_panel.h"

#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/center_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "game/interface/game_theme.h"
#include "game/interface/target_gate.h"
#include "game/interface/volume_rows.h"
#include "game/interface/widget_layout.h"
#include "game/onboarding/guide_visiting.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/transition_manager.h"

using widget_layout::part;
using widget_layout::unique;

REGISTER_CLASS(SettingsPanel);

namespace {

// One button of the column. The name is the key _ready finds it by, and the method must be one
// that bind_members registers, since the press is connected by that string.
struct ButtonRow {
    const char* name;
    const char* caption;
    const char* method;
    bool accent;
};
// The order here is the order on screen from top to bottom, below the volume rows.
const ButtonRow BUTTONS[] = {
    {"SaveGameButton", SettingsPanel::SAVE_CAPTION, "_on_save_game_button_pressed", true},
    {"GuideVisitingButton", "SETTING_GUIDE_BOOK", "_on_guide_visiting_button_pressed", false},
    {"BackHomeButton", "SETTING_BACK_HOME", "_on_back_home_button_pressed", false},
    {"QuitGameButton", "SETTING_QUIT_GAME", "_on_quit_game_button_pressed", false},
    {"CloseButton", "SETTING_CLOSE", "_on_close_button_pressed", false},
};

// A null tree is accepted, so closing can still hide the panel and emit its signal without one.
void resume(SceneTree* tree) {
    if (tree) tree->set_paused(false);
}

}  // namespace

SettingsPanel::SettingsPanel() {
    set_name("SettingsPanel");
    // The tree is paused while the panel is open, so the panel has to keep processing for its
    // buttons and caption timer to work.
    set_process_mode(PROCESS_MODE_ALWAYS);
    set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    // The panel fills the screen, so it and the centring container let the mouse pass through the
    // empty area around the box.
    set_mouse_filter(MOUSE_FILTER_IGNORE);
    auto* center = part(this, new CenterContainer(), "Center", this);
    center->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    center->set_mouse_filter(MOUSE_FILTER_IGNORE);
    auto* box = part(center, new PanelContainer(), "Box", this);
    box->set_theme_type_variation(GameTheme::DIALOG);
    auto* column = part(box, new VBoxContainer(), "Column", this);
    column->add_theme_constant_override("separation", 14);
    auto* title = part(column, new Label("SETTING_TITLE"), "Title", this);
    title->set_theme_type_variation(GameTheme::TITLE);
    title->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    volume_rows::build(column, this);
    for (const ButtonRow& row : BUTTONS) {
        auto* b = part(column, new Button(row.caption), row.name, this, true);
        b->set_custom_minimum_size({420, 50});
        b->set_default_cursor_shape(CURSOR_POINTING_HAND);
        if (row.accent) b->set_theme_type_variation(GameTheme::ACCENT_BUTTON);
    }
}

Button* SettingsPanel::get_save_button() const { return unique<Button>(this, "SaveGameButton"); }

void SettingsPanel::_ready() {
    volume_rows::start(this);
    for (const ButtonRow& row : BUTTONS)
        if (Button* b = unique<Button>(this, row.name)) b->connect("pressed", Callable(this, row.method));
    // With no pages to visit, the guide button is disabled with a tooltip.
    if (Button* guide = unique<Button>(this, "GuideVisitingButton")) TargetGate::apply(guide, GuideVisiting::has_pages());
    // The second argument of the signal, at index 1, tells whether the write succeeded.
    if (SavingManager* saving = SavingManager::get())
        saving->connect("save_written", Callable([this](const Array& args) { on_save_written(args.get(1).to_bool()); },
                                                 this));
}

void SettingsPanel::_on_close_button_pressed() {
    resume(get_tree());
    hide();
    emit("panel_closed");
}

void SettingsPanel::_on_save_game_button_pressed() {
    SavingManager* saving = SavingManager::get();
    if (!saving) {
        on_save_written(false);
        return;
    }
    // Set before the call, so that a save_written sent while save_game is still running is counted
    // too.
    awaiting_save_ = true;
    saving->save_game();
}

// The signal can also come from a save this button did not start, such as the one made on the way
// to the main menu; the flag keeps those from changing the caption.
void SettingsPanel::on_save_written(bool written) {
    if (!awaiting_save_) return;
    awaiting_save_ = false;
    if (Button* b = get_save_button()) b->set_text(written ? SAVE_SUCCESS_CAPTION : SAVE_FAILED_CAPTION);
    // A newer outcome replaces the running timer and gets its full time: with outcomes at 0 and
    // 1.0 seconds, the caption returns at 2.2 and not at 1.2.
    if (caption_task_) cancel_task(caption_task_);
    caption_task_ = start_task(this, restore_save_caption());
}

Task SettingsPanel::restore_save_caption() {
    co_await seconds(SAVE_CAPTION_SECONDS, false, false);
    // Cleared first, so that the next outcome does not cancel a task that has already done its
    // waiting.
    caption_task_ = 0;
    if (Button* b = get_save_button()) b->set_text(SAVE_CAPTION);
}

void SettingsPanel::_on_back_home_button_pressed() {
    // Closed as by its close button, so that nothing of the overlay shows through the fade.
    _on_close_button_pressed();
    return_to_main_menu(get_tree());
}

void SettingsPanel::return_to_main_menu(SceneTree* tree) {
    SavingManager* saving = SavingManager::get();
    // Without a tree there is no scene to compare, so nothing is saved, but the transition service
    // can still be asked for the menu.
    Node* scene = tree ? tree->get_current_scene() : nullptr;
    if (saving && scene && scene->get_scene_file_path() != MAIN_MENU_SCENE) saving->save_game();
    if (TransitionManager* tm = TransitionManager::get())
        tm->start_transition(MAIN_MENU_SCENE);
    else if (tree)
        tree->change_scene_to_file(MAIN_MENU_SCENE);
}

void SettingsPanel::_on_quit_game_button_pressed() {
    if (SavingManager* saving = SavingManager::get()) {
        saving->save_game();
        // The write may still be pending when save_game returns, so it is finished here before the
        // program is told to end.
        saving->flush_pending_writes();
    }
    if (SceneTree* tree = get_tree()) tree->quit(0);
}

void SettingsPanel::_on_guide_visiting_button_pressed() { emit("guide_visiting_requested"); }

void SettingsPanel::bind_members(ClassBinder& b) {
    b.method("_on_close_button_pressed", &SettingsPanel::_on_close_button_pressed);
    b.method("_on_save_game_button_pressed", &SettingsPanel::_on_save_game_button_pressed);
    b.method("_on_back_home_button_pressed", &SettingsPanel::_on_back_home_button_pressed);
    b.method("_on_quit_game_button_pressed", &SettingsPanel::_on_quit_game_button_pressed);
    b.method("_on_guide_visiting_button_pressed", &SettingsPanel::_on_guide_visiting_button_pressed);
    b.signal("panel_closed");
    b.signal("guide_visiting_requested");
}

REGISTER_SCENE(SettingsPanel::SCENE, false, [] { return static_cast<Node*>(new SettingsPanel()); });
