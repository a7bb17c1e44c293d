#include "game/interface/hud/craft_button.h"

#include "game/interface/menu_manager.h"

void CraftButton::_pressed() {
    if (MenuManager* menu = MenuManager::get()) menu->open_bag_with_callback("MakeBag", menu, "_on_crafting_start");
}

REGISTER_CLASS(CraftButton);
