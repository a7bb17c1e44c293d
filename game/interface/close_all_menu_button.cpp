/*
 * Passes a press on to MenuManager and does nothing when there is none; the name connected in
 * _ready must match the one bound below.
 */
#include "game/interface/close_all_menu_button.h"

#include "game/interface/menu_manager.h"

void CloseAllMenuButton::_ready() { connect("pressed", Callable(this, "_on_pressed")); }

void CloseAllMenuButton::on_pressed() {
    if (MenuManager* menu = MenuManager::get()) menu->hide_all_nodes();
}

void CloseAllMenuButton::bind_members(ClassBinder& b) { b.method("_on_pressed", &CloseAllMenuButton::on_pressed); }

REGISTER_CLASS(CloseAllMenuButton);
