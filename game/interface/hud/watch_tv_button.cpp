#include "game/interface/hud/watch_tv_button.h"

#include "game/interface/menu_manager.h"

void WatchTvButton::_ready() {
    HudActivityButton::_ready();
    if (MenuManager* menu = MenuManager::get()) menu->watch_tv_button = this;
}

void WatchTvButton::_pressed() {
    MenuManager* menu = MenuManager::get();
    Node* tv = menu ? menu->watch_tv_panel.get() : nullptr;
    if (!tv) return;
    if (!is_debug && !furniture_allows("watch_tv")) return;
    menu->toggle_node_with_animation(tv, true);
}

void WatchTvButton::bind_members(ClassBinder& b) { b.property("is_debug", &WatchTvButton::is_debug); }

REGISTER_CLASS(WatchTvButton);
