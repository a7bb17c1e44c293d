/*
 * Leaves the hiding to the menu manager; without one, nothing happens.
 */
#include "game/interface/hud/hide_main_menu_button.h"

#include "game/interface/menu_manager.h"

void HideMainMenuButton::_pressed() {
    if (MenuManager* menu = MenuManager::get()) menu->hide_main_menu_and_all();
}

REGISTER_CLASS(HideMainMenuButton);
