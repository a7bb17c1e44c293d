/*
 * Assembles the common parts of test scenes from nodes: a world holding the game logic scene, a
 * canvas layer with a full-screen control, and optional dialogs, backdrop and figure.
 * clock_world() makes a root that with_interface() can take, and the control returned from there
 * can be the parent for add_dialogs() and add_backdrop(). skip_new_game() works later, in a task
 * that waits a frame before it touches the start overlay.
 */
#include "game/devtools/diagnostic_stage.h"

#include "engine/runtime/figure_skeleton.h"
#include "engine/runtime/skeleton_sprite.h"
#include "engine/scene/canvas_layer.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/panel.h"
#include "game/interface/game_theme.h"
#include "game/interface/menu_manager.h"
#include "game/onboarding/start_ui.h"
#include "game/simulation/game_logic_scene.h"

namespace diagnostic_stage {

Node2D* clock_world() {
    // The node has no parent yet, so the caller must put it in a tree or delete it.
    auto* world = new Node2D();
    world->set_name("World");
    if (Node* logic = SceneRegistry::instantiate(GAME_LOGIC_SCENE)) world->add_child(logic);
    return world;
}

Stage with_interface(Node2D* world) {
    auto* layer = world->create_child<CanvasLayer>("CanvasLayer");
    layer->set_layer(10);
    auto* ui = layer->create_child<Control>("main_ui");
    ui->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    ui->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    return {world, ui};
}

Control* add_dialogs(Control* ui) {
    auto* dialogs = ui->create_child<Control>("Dialogs");
    dialogs->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    dialogs->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    // MenuManager gets only a weak reference, so it does not keep a closed scene's dialogs alive.
    if (MenuManager* menu = MenuManager::get()) menu->onetime_confirm_panel_parent = WeakRef<Node>(dialogs);
    return dialogs;
}

Panel* add_backdrop(Node* parent) {
    auto* backdrop = parent->create_child<Panel>("Backdrop");
    backdrop->set_theme_type_variation(GameTheme::MENU_BACKDROP);
    // Anchors follow a control parent's size; another parent has no such size, hence the fixed
    // one.
    if (dynamic_cast<Control*>(parent))
        backdrop->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    else
        backdrop->set_size({1280, 720});
    return backdrop;
}

SkeletonSprite* add_figure(Node* parent) {
    auto* figure = parent->create_child<SkeletonSprite>("Figure");
    figure->set_skeleton_data(FigureSkeleton::shared());
    figure->set_skin_by_name("Woman2");
    figure->set_slots_to_setup_pose();
    figure->set_animation("idle");
    figure->set_position({640, 560});
    figure->set_scale({1.6, 1.6});
    return figure;
}

namespace {

Task finish_new_game(Node* world) {
    co_await next_frame();
    // If no StartUI of this name is found, nothing is changed.
    if (auto* overlay = dynamic_cast<StartUI*>(world->find_child("start_ui", false)))
        overlay->load_save_data(Dictionary{{"new_save_data", false},
                                           {"is_first_rental_house_completed", true},
                                           {"is_video_guide_completed", true}});
}

}  // namespace

void skip_new_game(Node* world) {
    if (world) start_task(world, finish_new_game(world));
}

}  // namespace diagnostic_stage
