/*
 * Opens the TV panel from a press or through static calls that need no button at hand.
 */
#include "game/interface/hud/watch_tv_button.h"

#include "game/interface/menu_manager.h"
#include "game/simulation/services/logger.h"

void WatchTvButton::_ready() {
    HudActivityButton::_ready();
    // Lets show_tv_panel_from_hud find this button and its is_debug.
    if (MenuManager* menu = MenuManager::get()) menu->watch_tv_button = this;
}

void WatchTvButton::show_tv_panel(bool is_debug) {
    MenuManager* menu = MenuManager::get();
    Node* tv = menu ? menu->watch_tv_panel.get() : nullptr;
    if (!tv) {
        Logger::info("[WatchTv] no TV panel registered");
        return;
    }
    if (!is_debug && !furniture_allows("watch_tv")) return;
    menu->toggle_node_with_animation(tv, true);
}

void WatchTvButton::show_tv_panel_from_hud() {
    MenuManager* menu = MenuManager::get();
    Node* button = menu ? menu->watch_tv_button.get() : nullptr;
    // Read by property name because the button is held here as a plain Node, so the name in
    // bind_members must stay "is_debug".
    show_tv_panel(button && button->get("is_debug").to_bool());
}

void WatchTvButton::_pressed() { show_tv_panel(is_debug); }

void WatchTvButton::bind_members(ClassBinder& b) { b.property("is_debug", &WatchTvButton::is_debug); }

REGISTER_CLASS(WatchTvButton);
