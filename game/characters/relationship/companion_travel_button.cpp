/*
 * Shows whom the player travels with and lets a press drop that companion. The choice itself lives
 * in GameSystem's current_companion, so _process compares it with shown_ every frame and rebuilds
 * the text only on a difference. That way a change made elsewhere shows up without a signal.
 */
#include "game/characters/relationship/companion_travel_button.h"

#include "engine/core/translation.h"
#include "game/characters/npc_data.h"
#include "game/interface/menu_manager.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/cached_record.h"

CompanionTravelButton::CompanionTravelButton() { set_name("companion_travel_button"); }

void CompanionTravelButton::_ready() {
    connect("pressed", Callable(this, "_on_pressed"));
    update_ui();
}

void CompanionTravelButton::_process(double) {
    GameSystem* gs = GameSystem::get();
    const String companion = gs ? gs->current_companion : String();
    if (!shown_once_ || companion != shown_) update_ui();
}

void CompanionTravelButton::update_ui() {
    GameSystem* gs = GameSystem::get();
    shown_ = gs ? gs->current_companion : String();
    shown_once_ = true;
    if (shown_.empty()) {
        set_text(ALONE_TEXT);
        set_disabled(true);
        return;
    }
    Ref<NPCData> npc = cached_record<NPCData>(shown_);
    // Without a record for the companion, the stored key itself stands in for the name.
    set_text(format(tr(WITH_TEXT), npc.is_valid() ? tr(npc->npc_name) : shown_));
    set_disabled(false);
}

void CompanionTravelButton::_on_pressed() {
    if (GameSystem* gs = GameSystem::get()) gs->current_companion = String();
    // The companion must be cleared before this, or the menus would refresh with the companion
    // still chosen.
    refresh_travel_menus();
    update_ui();
}

void CompanionTravelButton::refresh_travel_menus() {
    MenuManager* menu = MenuManager::get();
    if (!menu) return;
    for (const auto& [name, panel] : menu->travel_menus)
        if (Object* o = panel.as_object(); o && o->has_method("update_ui")) o->call("update_ui");
}

void CompanionTravelButton::bind_members(ClassBinder& b) {
    b.method("_on_pressed", &CompanionTravelButton::_on_pressed);
    b.method("update_ui", &CompanionTravelButton::update_ui);
}

REGISTER_CLASS(CompanionTravelButton);
