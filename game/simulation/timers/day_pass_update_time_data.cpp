/*
 * Pays the reward at the first period end and shows a confirmation panel when a menu exists.
 */
#include "game/simulation/timers/day_pass_update_time_data.h"

#include "game/characters/player.h"
#include "game/interface/menu_manager.h"

void DayPassUpdateTimeData::check_and_update() {
    if (current_time_ >= 0.0 || !period_valid()) return;
    // The time is not refilled here, so the cleared flag is what stops later ticks from paying
    // again; it is saved so that this holds after loading.
    enabled = false;
    Player* player = Player::current();
    if (!player) return;
    player->add_gold(REWARD_GOLD);
    if (MenuManager* menu = MenuManager::get())
        menu->show_onetime_confirm_panel("DAY_PASS_REWARD_TEXT_1", nullptr, "", "");
}

void DayPassUpdateTimeData::bind_members(ClassBinder& b) {
    b.property("enabled", &UpdateTimeData::enabled, PROPERTY_SETTABLE | PROPERTY_SAVED);
}

REGISTER_CLASS(DayPassUpdateTimeData);
