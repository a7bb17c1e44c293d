/*
 * Uses one button both to offer the sleep event and to wake the player, depending on is_sleeping.
 * _pressed only reads that flag; set_wakeup_text and set_sleep_text change it together with the
 * button's look. _ready must save the layout's caption, tooltip and icon before the first switch,
 * because set_sleep_text restores those copies.
 */
#include "game/interface/hud/sleep_button.h"

#include "engine/render/texture.h"
#include "game/interface/menu_manager.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"

void SleepButton::_ready() {
    HudActivityButton::_ready();
    sleep_text_ = get_text();
    sleep_tooltip_ = get_tooltip_text();
    sleep_icon_ = get_icon();
    if (MenuManager* menu = MenuManager::get()) menu->sleep_button = this;
}

void SleepButton::set_wakeup_text() {
    // An icon-only button keeps its size: the wake-up caption becomes its tooltip and its picture.
    if (sleep_text_.empty()) {
        set_tooltip_text(wakeup_text);
        // If the picture does not load, the old icon stays and only the tooltip changes.
        if (Ref<Texture> wake = TextureCache::load(WAKE_UP_ICON); wake.is_valid()) set_icon(wake);
    } else {
        set_text(wakeup_text);
    }
    is_sleeping = true;
}

// Restores all three parts, so it need not know which branch set_wakeup_text took.
void SleepButton::set_sleep_text() {
    set_text(sleep_text_);
    set_tooltip_text(sleep_tooltip_);
    set_icon(sleep_icon_);
    is_sleeping = false;
}

void SleepButton::_pressed() {
    if (!is_sleeping) {
        offer_activity(ActivityRule::SLEEP, sleep_event_res);
        return;
    }
    if (MenuManager* menu = MenuManager::get()) menu->_on_unfocus_button_pressed();
    GameSystem* gs = GameSystem::get();
    if (GameLogic* logic = gs ? gs->game_logic.get() : nullptr) logic->execute_events_now();
}

void SleepButton::bind_members(ClassBinder& b) {
    b.property("sleep_event_res", &SleepButton::sleep_event_res);
    b.property("wakeup_text", &SleepButton::wakeup_text);
    b.property("is_sleeping", &SleepButton::is_sleeping);
    b.method("set_wakeup_text", &SleepButton::set_wakeup_text);
    b.method("set_sleep_text", &SleepButton::set_sleep_text);
}

REGISTER_CLASS(SleepButton);
