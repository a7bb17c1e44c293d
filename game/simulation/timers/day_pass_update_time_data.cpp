#include "game/simulation/timers/day_pass_update_time_data.h"

#include "game/characters/player.h"
#include "game/interface/menu_manager.h"
#include "game/simulation/game_system.h"

void DayPassUpdateTimeData::check_and_update() {
    if (current_time_ >= 0.0 || !period_valid()) return;
    enabled = false;
    GameSystem* gs = GameSystem::get();
    Player* player = gs ? gs->player.get() : nullptr;
    if (!player) return;
    player->add_gold(REWARD_GOLD);
    if (MenuManager* menu = MenuManager::get())
        menu->show_onetime_confirm_panel("DAY_PASS_REWARD_TEXT_1", nullptr, "", "");
}

Dictionary DayPassUpdateTimeData::get_save_data() {
    Dictionary d = base_save_data();
    d["enabled"] = enabled;
    return d;
}

REGISTER_CLASS(DayPassUpdateTimeData);
