/*
 * Checks the furniture before the menu manager is asked to open the cooking panel.
 */
#include "game/interface/hud/cook_button.h"

#include "game/interface/menu_manager.h"

REGISTER_CLASS(CookButton);

void CookButton::_pressed() {
    if (!furniture_allows("cooking")) return;
    if (MenuManager* menu = MenuManager::get()) menu->show_food_crafting();
}
