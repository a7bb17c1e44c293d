/*
 * Keeps a control at the pointer while something is dragged: it moves itself to the interface's
 * preview layer after becoming ready, follows the mouse on each physics step and frees itself on a
 * touch release.
 */
#include "game/careers/company/custom_preview.h"

#include "engine/scene/scene_registry.h"
#include "game/interface/menu_manager.h"

REGISTER_CLASS(CustomPreview);

CustomPreview::CustomPreview() {
    set_name("custom_preview");
    set_mouse_filter(MOUSE_FILTER_IGNORE);
}

void CustomPreview::_ready() {
    set_physics_process(true);
    // Deferred because the tree is still being set up during _ready, when changing parents is not
    // possible. The call goes by name, so it needs the binding in bind_members.
    call_deferred("attach_to_layer");
}

void CustomPreview::attach_to_layer() {
    MenuManager* menu = MenuManager::get();
    Node* layer = menu ? menu->custom_preview_parent.get() : nullptr;
    // Without a menu or layer the preview stays under its current parent.
    if (layer && get_parent() != layer) reparent(layer);
}

void CustomPreview::_physics_process(double) { set_global_position(get_global_mouse_position()); }

void CustomPreview::_input(const InputEvent& event) {
    if (event.type == InputEvent::SCREEN_TOUCH && event.is_released()) queue_free();
}

void CustomPreview::bind_members(ClassBinder& b) { b.method("attach_to_layer", &CustomPreview::attach_to_layer); }

REGISTER_SCENE(CustomPreview::SCENE, false, [] { return static_cast<Node*>(new CustomPreview()); });
