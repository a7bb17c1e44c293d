/*
 * Copies the time left until the next event into the buff's own timer, so the buff runs out along
 * with the current activity. It has to be applied repeatedly to follow changes in that time.
 */
#include "game/items/buff_modules/event_expire_on_tick_module.h"

#include "game/items/buff_info.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/logger.h"

void EventExpireOnTickModule::apply(BuffInfo* buff_info) {
    GameSystem* gs = GameSystem::get();
    GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
    if (!logic || !buff_info || buff_info->buff_data.is_null()) return;
    const double left = logic->get_current_event_time();
    // With no time left to read, the timer keeps its last value and can run down.
    if (left <= 0.0) return;
    BuffData& data = *buff_info->buff_data;
    // Cleared so that a buff marked as lasting forever can expire by its timer.
    data.is_forever = false;
    // With 30 left the timer becomes 30, or 31 when the buff has an end_travel module.
    buff_info->duration_timer = left + (data.end_travel.is_valid() ? 1.0 : 0.0);
    Logger::debug("EventExpireOnTickModule: %s 剩余 %s", data.id, buff_info->duration_timer);
}

void EventExpireOnTickModule::bind_members(ClassBinder& b) {
    b.property("remove_when_no_event", &EventExpireOnTickModule::remove_when_no_event);
}

REGISTER_CLASS(EventExpireOnTickModule);
