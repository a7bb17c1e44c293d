/*
 * Draws the clock once after a one-frame wait, then again on each on_game_time_changed signal from
 * game logic.
 */
#include "game/interface/hud/hud_clock.h"

#include "engine/ui/label.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/saving/saved_number.h"
#include "game/simulation/utils/time_format_utils.h"

String HudClock::day_text(double clock) { return format("%d", TimeFormatUtils::get_days_from_sec(clock)); }

// The hour is made whole before formatting, because %d takes an integer.
String HudClock::hour_text(double clock) { return format("%d", SavedNumber::to_whole(TimeFormatUtils::get_hour_of_day(clock))); }

void HudClock::_ready() { start_task(this, subscribe()); }

Task HudClock::subscribe() {
    co_await next_frame();
    GameSystem* gs = GameSystem::get();
    GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
    if (!logic) co_return;
    logic->connect("on_game_time_changed", Callable(this, "on_game_time_changed"));
    // Draws the current time at once, so the labels need not wait for the next change. Without
    // game logic this is never reached and they keep their initial text.
    on_game_time_changed(logic->get_last_update_time());
}

void HudClock::on_game_time_changed(double clock) {
    if (auto* day = dynamic_cast<Label*>(find_child("DayLabel"))) day->set_text(day_text(clock));
    if (auto* hour = dynamic_cast<Label*>(find_child("HourLabel"))) hour->set_text(hour_text(clock));
}

// The binding gives the method the name by which subscribe's Callable finds it.
void HudClock::bind_members(ClassBinder& b) { b.method("on_game_time_changed", &HudClock::on_game_time_changed); }

REGISTER_CLASS(HudClock);
