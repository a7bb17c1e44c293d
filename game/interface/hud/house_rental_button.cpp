#include "game/interface/hud/house_rental_button.h"

#include "game/interface/menu_manager.h"

void HouseRentalButton::_pressed() {
    MenuManager* menu = MenuManager::get();
    if (menu && menu->house_rental_feature.get()) menu->open_house_rental_panel();
}

REGISTER_CLASS(HouseRentalButton);
