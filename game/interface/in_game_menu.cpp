/*
 * Runs the pause menu behind the gear button and Escape. With nothing open, both lead to
 * _on_menu_button_pressed, which builds the overlay if there is no panel and then pauses the tree;
 * the panel's panel_closed signal unpauses it. The settings panel and the guide viewer share the
 * overlay layer and swap visibility while the pause stays on. The overlay hangs under the current
 * scene, or this node's parent, so it is held here by weak references only.
 */
#include "game/interface/in_game_menu.h"

#include "engine/input/input_router.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "game/houses/decorate_manager.h"
#include "game/interface/game_theme.h"
#include "game/interface/settings_panel.h"
#include "game/interface/widget_layout.h"
#include "game/onboarding/guide_visiting.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/logger.h"

using widget_layout::add;

REGISTER_CLASS(InGameMenu);

namespace {

const char* GEAR_PICTURE = "resource/menu/icon_settings";

}  // namespace

InGameMenu::InGameMenu() {
    set_name("InGameMenu");
    set_layer(LAYER);
    // ESC and the gear keep working while the game is paused.
    set_process_mode(PROCESS_MODE_ALWAYS);

    auto* gear = add(this, new Button(), "MenuButton");
    gear->set_theme_type_variation(GameTheme::ROUND_BUTTON);
    // The text key stands in when the picture is missing, so the gear can still be seen.
    if (TextureCache::exists(GEAR_PICTURE))
        gear->set_icon(TextureCache::load(GEAR_PICTURE));
    else
        gear->set_text("INGAME_MENU");
    gear->set_tooltip_text("INGAME_MENU");
    gear->set_anchors_and_offsets_preset(Control::PRESET_TOP_RIGHT);
    // Offsets count from the top-right corner: -76 to -20 across and 20 to 76 down give a 56 by 56
    // button, 20 from both edges.
    gear->set_offset(SIDE_LEFT, -76);
    gear->set_offset(SIDE_RIGHT, -20);
    gear->set_offset(SIDE_TOP, 20);
    gear->set_offset(SIDE_BOTTOM, 76);
    gear->set_default_cursor_shape(CURSOR_POINTING_HAND);
}

Button* InGameMenu::get_gear() const { return get_node_as<Button>("MenuButton"); }
SettingsPanel* InGameMenu::get_panel() const { return dynamic_cast<SettingsPanel*>(panel_.get()); }

bool InGameMenu::is_open() const {
    const Control* panel = panel_.get();
    const Control* viewer = viewer_.get();
    return (panel && panel->is_visible()) || (viewer && viewer->is_visible());
}

void InGameMenu::_ready() {
    if (Button* gear = get_gear()) gear->connect("pressed", Callable(this, "_on_menu_button_pressed"));
}

void InGameMenu::make_overlay() {
    SceneTree* tree = get_tree();
    Node* scene = tree ? tree->get_current_scene() : nullptr;
    if (!scene) scene = get_parent();
    if (!scene) return;
    auto* layer = new CanvasLayer();
    layer->set_name(OVERLAY_LAYER_NAME);
    layer->set_layer(OVERLAY_LAYER);
    // The tree is paused while the overlay is up, so its nodes must keep running or the panel
    // could not be closed.
    layer->set_process_mode(PROCESS_MODE_ALWAYS);
    auto* dim = add(layer, new Panel(), "Dim");
    dim->set_theme_type_variation(GameTheme::PAUSE_DIM);
    dim->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    auto* panel = dynamic_cast<SettingsPanel*>(SceneRegistry::instantiate(SettingsPanel::SCENE));
    if (panel) {
        layer->add_child(panel);
        panel->connect("panel_closed", Callable(this, "_on_panel_closed"));
        panel->connect("guide_visiting_requested", Callable(this, "_on_guide_visiting_requested"));
    }
    scene->add_child(layer);
    // Once the layer is freed these give null, and the next opening builds a new overlay.
    overlay_ = WeakRef<CanvasLayer>(layer);
    dim_ = WeakRef<Control>(dim);
    panel_ = WeakRef<Control>(panel);
}

void InGameMenu::open_overlay() {
    if (Button* gear = get_gear()) gear->set_disabled(true);
    if (Control* dim = dim_.get()) dim->show();
    // Each opening starts at the panel, even if the viewer was the last thing shown.
    if (Control* viewer = viewer_.get()) viewer->hide();
    if (Control* panel = panel_.get()) panel->show();
    if (SceneTree* tree = get_tree()) tree->set_paused(true);
}

void InGameMenu::_on_menu_button_pressed() {
    if (is_open()) return;
    if (!panel_.get()) make_overlay();
    // Still null when the settings scene could not be made; returning here keeps the game from
    // pausing with no panel to end the pause.
    if (!panel_.get()) return;
    open_overlay();
}

void InGameMenu::_on_panel_closed() {
    // Undoes the gear, cover and pause of open_overlay; it does not hide the panel itself.
    if (Button* gear = get_gear()) gear->set_disabled(false);
    if (Control* dim = dim_.get()) dim->hide();
    if (SceneTree* tree = get_tree()) tree->set_paused(false);
}

void InGameMenu::_on_guide_visiting_requested() {
    CanvasLayer* layer = overlay_.get();
    if (!layer) return;
    if (!viewer_.get()) {
        auto* viewer = SceneRegistry::exists(GuideVisiting::SCENE)
                           ? dynamic_cast<Control*>(SceneRegistry::instantiate(GuideVisiting::SCENE))
                           : nullptr;
        // Leaves before the panel is hidden, so a failed viewer keeps the settings on screen.
        if (!viewer) {
            Logger::error("[SettingsButton] Failed to instantiate guide visiting scene.");
            return;
        }
        viewer->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
        layer->add_child(viewer);
        // After adding: entering the world sets the viewer to run only while paused.
        viewer->set_process_mode(PROCESS_MODE_ALWAYS);
        viewer->connect("closed", Callable(this, "_on_guide_visiting_closed"));
        viewer_ = WeakRef<Control>(viewer);
    }
    if (Control* panel = panel_.get()) panel->hide();
    if (Control* viewer = viewer_.get()) viewer->show();
}

void InGameMenu::_on_guide_visiting_closed() {
    // The pause and the disabled gear stay as they are, since the panel is still open.
    if (Control* viewer = viewer_.get()) viewer->hide();
    if (Control* panel = panel_.get()) panel->show();
}

void InGameMenu::_unhandled_input(const InputEvent& event) {
    if (!event.is_action_pressed("ESC")) return;
    // A piece being placed takes Escape as its cancel.
    GameSystem* gs = GameSystem::get();
    auto* decor = gs ? object_cast<DecorateManager>(gs->decorate_manager.get()) : nullptr;
    // Returns without marking the event handled, so it can still reach the placing code.
    if (decor && decor->current_state == DecorateManager::PLACING_NEW && decor->fur_bp.get()) return;
    InputRouter::set_input_as_handled();
    Control* viewer = viewer_.get();
    SettingsPanel* panel = get_panel();
    // Escape steps back one level at a time: viewer to panel, panel to game. The panel is closed
    // through its own handler because _on_panel_closed alone would leave it visible.
    if (viewer && viewer->is_visible())
        _on_guide_visiting_closed();
    else if (panel && panel->is_visible())
        panel->_on_close_button_pressed();
    else
        _on_menu_button_pressed();
}

void InGameMenu::bind_members(ClassBinder& b) {
    // These names must match the strings given to Callable above.
    b.method("_on_menu_button_pressed", &InGameMenu::_on_menu_button_pressed);
    b.method("_on_panel_closed", &InGameMenu::_on_panel_closed);
    b.method("_on_guide_visiting_requested", &InGameMenu::_on_guide_visiting_requested);
    b.method("_on_guide_visiting_closed", &InGameMenu::_on_guide_visiting_closed);
}

REGISTER_SCENE(InGameMenu::SCENE, false, [] { return static_cast<Node*>(new InGameMenu()); });
