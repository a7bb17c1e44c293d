/*
 * Opens the crafting bag and names the menu manager's own method as the callback for its start.
 */
#include "game/interface/hud/craft_button.h"

#include "engine/scene/scene_registry.h"
#include "game/interface/loadout/loadout_ui.h"
#include "game/interface/menu_manager.h"

bool CraftButton::has_target() const {
    MenuManager* menu = MenuManager::get();
    // The loadout panel counts once its scene is registered; the crafting panel must be there
    // already.
    return menu && SceneRegistry::exists(LoadoutUI::SCENE) && menu->crafting_panel();
}

void CraftButton::_pressed() {
    if (MenuManager* menu = MenuManager::get()) menu->open_bag_with_callback("MakeBag", menu, "_on_crafting_start");
}

void CraftButton::bind_members(ClassBinder& b) { b.method("has_target", &CraftButton::has_target); }

REGISTER_CLASS(CraftButton);
