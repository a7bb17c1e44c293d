#include "game/interface/hud/hud_activity_button.h"

#if __has_include("game/houses/furniture_requirement_service.h")
#include "game/houses/furniture_requirement_service.h"
#define LIFESIM_HAS_FURNITURE_RULES 1
#endif
#include "game/interface/menu_manager.h"
#include "game/simulation/event_data.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/cached_record.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/timers/update_time_data.h"

int64_t HudActivityButton::add_event(const String& event_path, const Dictionary& context) {
    GameSystem* gs = GameSystem::get();
    GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
    Ref<EventData> event = cached_record<EventData>(event_path);
    if (!logic || event.is_null()) {
        Logger::error("[HUD] cannot offer %s: %s", event_path, logic ? "no such event record" : "no game logic");
        return NOT_OFFERED;
    }
    return logic->button_add_event(event, context);
}

void HudActivityButton::message(const String& text) {
    if (MenuManager* menu = MenuManager::get()) menu->show_onetime_confirm_panel(text, nullptr, "", "");
}

bool HudActivityButton::furniture_allows(const String& activity) {
#ifdef LIFESIM_HAS_FURNITURE_RULES
    Ref<FurnitureRequirementService::ValidationResult> result = FurnitureRequirementService::check(activity);
    if (result.is_null() || result->is_allowed) return true;
    message(result->error_message);
    return false;
#else
    (void)activity;
    return true;
#endif
}

void HudActivityButton::_ready() {
    if (!cooldown_timer_name.empty()) start_task(this, connect_cooldown());
}

Task HudActivityButton::connect_cooldown() {
    co_await next_frame();
    GameSystem* gs = GameSystem::get();
    GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
    UpdateTimeData* timer = logic ? logic->get_timer(cooldown_timer_name) : nullptr;
    if (!timer) co_return;
    timer->connect("on_load_time", Callable(this, "on_cooldown_load_time"));
    timer->connect("update_event", Callable(this, "on_cooldown_ended"));
}

void HudActivityButton::on_cooldown_load_time(bool running) { set_disabled(running); }

void HudActivityButton::on_cooldown_ended() { set_disabled(false); }

void HudActivityButton::bind_members(ClassBinder& b) {
    b.property("cooldown_timer_name", &HudActivityButton::cooldown_timer_name);
    b.method("on_cooldown_load_time", &HudActivityButton::on_cooldown_load_time);
    b.method("on_cooldown_ended", &HudActivityButton::on_cooldown_ended);
}

REGISTER_CLASS(HudActivityButton);
