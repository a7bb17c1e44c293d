#include "game/interface/in_game_menu.h"

#include "engine/input/input_router.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/panel_container.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"
#include "game/simulation/game_system.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/toast_manager.h"
#include "game/simulation/services/transition_manager.h"

using widget_layout::add;

REGISTER_CLASS(InGameMenu);

namespace {

const char* GEAR_PICTURE = "resource/menu/icon_settings";

}  // namespace

InGameMenu::InGameMenu() {
    set_name("InGameMenu");
    set_layer(LAYER);
    set_process_mode(PROCESS_MODE_ALWAYS);

    auto* gear = add(this, new Button(), "MenuButton");
    gear->set_theme_type_variation(GameTheme::ROUND_BUTTON);
    if (TextureCache::exists(GEAR_PICTURE))
        gear->set_icon(TextureCache::load(GEAR_PICTURE));
    else
        gear->set_text("INGAME_MENU");
    gear->set_tooltip_text("INGAME_MENU");
    gear->set_anchors_and_offsets_preset(Control::PRESET_TOP_RIGHT);
    gear->set_offset(SIDE_LEFT, -76);
    gear->set_offset(SIDE_RIGHT, -20);
    gear->set_offset(SIDE_TOP, 20);
    gear->set_offset(SIDE_BOTTOM, 76);
    gear->set_default_cursor_shape(CURSOR_POINTING_HAND);

    auto* box = add(this, new Control(), "Box");
    box->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    auto* panel = widget_layout::modal_frame(box, "Panel", nullptr);
    auto* column = add(panel, new VBoxContainer(), "Column");
    column->add_theme_constant_override("separation", 14);
    auto* title = add(column, new Label("INGAME_MENU"), "Title");
    title->set_theme_type_variation(GameTheme::TITLE);
    title->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    for (auto [name, key, accent] :
         {std::tuple{"SaveButton", "INGAME_SAVE", true}, std::tuple{"BackButton", "INGAME_BACK_TO_MENU", false},
          std::tuple{"QuitButton", "INGAME_QUIT", false}, std::tuple{"CloseButton", "INGAME_CLOSE", false}}) {
        auto* b = add(column, new Button(key), name);
        b->set_custom_minimum_size({300, 52});
        b->set_default_cursor_shape(CURSOR_POINTING_HAND);
        if (accent) b->set_theme_type_variation(GameTheme::ACCENT_BUTTON);
    }
    box->hide();
}

Control* InGameMenu::get_box() const { return get_node_as<Control>("Box"); }
bool InGameMenu::is_open() const { return get_box() && get_box()->is_visible(); }

void InGameMenu::_ready() {
    auto on = [this](const char* path, const char* method) {
        if (auto* b = get_node_as<Button>(path)) b->connect("pressed", Callable(this, method));
    };
    on("MenuButton", "open");
    on("Box/Center/Panel/Column/SaveButton", "_on_save_pressed");
    on("Box/Center/Panel/Column/BackButton", "_on_back_pressed");
    on("Box/Center/Panel/Column/QuitButton", "_on_quit_pressed");
    on("Box/Center/Panel/Column/CloseButton", "close");
}

void InGameMenu::open() {
    if (Control* box = get_box()) box->show();
    if (SceneTree* tree = get_tree()) tree->set_paused(true);
}

void InGameMenu::close() {
    if (Control* box = get_box()) box->hide();
    if (SceneTree* tree = get_tree()) tree->set_paused(false);
}

void InGameMenu::_on_save_pressed() {
    if (SavingManager* saving = SavingManager::get()) saving->save_game();
    if (auto* toasts = dynamic_cast<ToastManager*>(GameSystem::find_singleton("ToastManager")))
        toasts->show_success("INGAME_SAVED");
    close();
}

void InGameMenu::_on_back_pressed() {
    if (SavingManager* saving = SavingManager::get()) saving->save_game();
    close();
    if (TransitionManager* tm = TransitionManager::get()) tm->start_transition(MAIN_MENU_SCENE);
}

void InGameMenu::_on_quit_pressed() {
    if (SavingManager* saving = SavingManager::get()) {
        saving->save_game();
        saving->flush_pending_writes();
    }
    if (SceneTree* tree = get_tree()) tree->quit(0);
}

void InGameMenu::_unhandled_input(const InputEvent& event) {
    if (!event.is_action_pressed("ESC")) return;
    InputRouter::set_input_as_handled();
    if (is_open())
        close();
    else
        open();
}

void InGameMenu::bind_members(ClassBinder& b) {
    b.method("open", &InGameMenu::open);
    b.method("close", &InGameMenu::close);
    b.method("_on_save_pressed", &InGameMenu::_on_save_pressed);
    b.method("_on_back_pressed", &InGameMenu::_on_back_pressed);
    b.method("_on_quit_pressed", &InGameMenu::_on_quit_pressed);
}

REGISTER_SCENE(InGameMenu::SCENE, false, [] { return static_cast<Node*>(new InGameMenu()); });
