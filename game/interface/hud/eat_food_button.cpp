/*
 * Passes the press to the menu manager, if there is one.
 */
#include "game/interface/hud/eat_food_button.h"

#include "game/interface/menu_manager.h"

REGISTER_CLASS(EatFoodButton);

void EatFoodButton::_pressed() {
    if (MenuManager* menu = MenuManager::get()) menu->show_eat_ui();
}
