/*
 * Passes the player's needs to the bars and the activity's remaining time to the state widget. One
 * frame after _ready it connects to the player's signal and redraws once with the current objects,
 * so the bars are filled before the first signal.
 */
#include "game/interface/hud/status_panel.h"

#include "game/characters/character_state.h"
#include "game/characters/character_status.h"
#include "game/characters/player.h"
#include "game/characters/player_state_machine.h"
#include "game/interface/hud/state_widget.h"
#include "game/interface/hud/status_widget.h"
#include "game/interface/menu_manager.h"

void StatusPanel::_ready() {
    if (MenuManager* menu = MenuManager::get()) menu->register_main_menu(this);
    start_task(this, subscribe());
}

Task StatusPanel::subscribe() {
    co_await next_frame();
    Player* player = Player::current();
    if (!player) co_return;
    player->connect("update_status_ui", Callable(this, "update_status_ui"));
    update_status_ui(player->character_sm(), player->character_status());
}

void StatusPanel::update_status_ui(Object* state_machine, Object* status) {
    // The needs and the countdown are handled separately: a status of another type skips the bars
    // but not the time below.
    if (auto* needs = dynamic_cast<CharacterStatus*>(status))
        for (const auto& [need, widget_name] : NEEDS)
            if (auto* w = dynamic_cast<StatusWidget*>(find_child(widget_name))) w->update_value(needs->get_need(need));
    // If the machine, its state or the widget is missing, the countdown is left as it was rather
    // than cleared.
    auto* sm = dynamic_cast<StateMachine*>(state_machine);
    auto* state = sm ? dynamic_cast<CharacterState*>(sm->get_current_state()) : nullptr;
    auto* widget = dynamic_cast<StateWidget*>(find_child("StateWidget"));
    if (!state || !widget) return;
    const String name = state->get_name();
    widget->update_countdown(name == "idle" || name == "move" || name == "walk" ? 0.0 : state->state_time_left);
}

void StatusPanel::bind_members(ClassBinder& b) { b.method("update_status_ui", &StatusPanel::update_status_ui); }

REGISTER_CLASS(StatusPanel);
