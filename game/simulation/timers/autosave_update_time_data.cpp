/*
 * Restarts its countdown at each period end and asks the SavingManager singleton for a save, or
 * logs a warning if that cannot be called.
 */
#include "game/simulation/timers/autosave_update_time_data.h"

#include "game/simulation/game_system.h"
#include "game/simulation/services/logger.h"

void AutosaveUpdateTimeData::check_and_update() {
    if (current_time_ >= 0.0 || !period_valid()) return;
    // Restarting before the save means a current_time recorded by it is the fresh period, not the
    // expired one.
    set_current_time(update_time);
    Object* saving = GameSystem::find_singleton("SavingManager");
    if (saving && saving->has_method("save_game"))
        saving->call("save_game");
    else
        Logger::warn("[AutosaveUpdateTimeData] SavingManager 不可用，跳过自动存档");
}

REGISTER_CLASS(AutosaveUpdateTimeData);
