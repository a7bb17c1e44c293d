/*
 * Times an automatic session by the program's clock and collects its catches: start_session opens
 * it and empties the list, add_result fills it while active, and check_timeout compares the
 * elapsed time with the length.
 */
#include "game/activities/fishing/fishing_session_manager.h"

#include "engine/core/clock.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/logger.h"

void FishingSessionManager::start_session() {
    GameSystem* gs = GameSystem::get();
    GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
    is_active = true;
    // An event 30 s away gives 29 s. Without game logic the length is -1 - 1 = -2, so
    // check_timeout is true at once.
    session_duration = (logic ? logic->get_current_event_time() : -1.0) - 1.0;
    session_start_time = int64_t(Clock::ticks_msec());
    session_results = Array();
    Logger::debug("[FishingSessionManager] session_duration: %s, session_start_time: %s", session_duration,
                  session_start_time);
}

bool FishingSessionManager::add_result(const Dictionary& record) {
    if (!is_active) {
        Logger::warn("FishingSessionManager: 会话未活跃，无法添加结果");
        return false;
    }
    session_results.push_back(record);
    return true;
}

bool FishingSessionManager::check_timeout() const {
    if (!is_active) return false;
    // Milliseconds become seconds as a double, so fractions count.
    return double(int64_t(Clock::ticks_msec()) - session_start_time) / 1000.0 >= session_duration;
}
