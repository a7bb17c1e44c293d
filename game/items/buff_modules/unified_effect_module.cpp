/*
 * Runs one effect chosen by effect_type when the buff is applied. Unique effects are checked
 * against the player's used_unique_effects before the switch and entered there after it. The
 * helpers look up the game system, the player or the interface at the moment of the call; when the
 * object an effect acts on is absent they log a warning and return, while a missing toast manager
 * or menu just means nothing is shown.
 */
#include "game/items/buff_modules/unified_effect_module.h"

#include "game/characters/job_progress.h"
#include "game/characters/player.h"
#include "game/interface/menu_manager.h"
#include "game/items/buff_handler.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/services/toast_manager.h"
#include "game/simulation/timers/update_time_data.h"

namespace {
void toast_success(const char* key) {
    if (ToastManager* toasts = ToastManager::get()) toasts->show_success(key);
}
void toast_warning(const char* key) {
    if (ToastManager* toasts = ToastManager::get()) toasts->show_warning(key);
}
}  // namespace

// Relies on the enum order: GIFT_SET to SOCCER_GOLD are the unbroken run 2 to 7. An effect
// numbered inside that run becomes unique, one outside it can be repeated.
bool UnifiedEffectModule::is_unique(int64_t type) { return type >= GIFT_SET && type <= SOCCER_GOLD; }

// Type 4 gives "UnifiedEffect_4". Renumbering the enum would make a spent key stand for a
// different effect.
String UnifiedEffectModule::unique_key(int64_t type) { return format("UnifiedEffect_%d", type); }

void UnifiedEffectModule::apply(BuffInfo*) {
    Player* player = Player::current();
    const bool unique = is_unique(effect_type);
    // Without a player the check is skipped, but nothing is granted either: the unique effects all
    // go through add_job_points, which needs a player.
    if (unique && player && player->used_unique_effects.has(unique_key(effect_type))) {
        toast_warning("UNIQE_EFFECT_USED");
        return;
    }
    switch (effect_type) {
        case REFRESH_SCHOOL_SCHEDULE:
            refresh_timers({"course_update_time1", "course_update_time2", "course_update_time3"},
                           "REFRESH_SCOOL_SCHEDULE");
            break;
        case REFRESH_JOB_BOARD:
            refresh_timers({"job_update_time1"}, "REFRESH_JOB_BOARD");
            break;
        case GIFT_SET:
            add_job_points(SELF_MEDIA_PATH, 999);
            break;
        case GIFT_SET_PRO:
            add_job_points(SELF_MEDIA_PATH, 9999);
            break;
        case BASKETBALL_SILVER:
            add_job_points(BASKETBALL_PATH, 999);
            break;
        case BASKETBALL_GOLD:
            add_job_points(BASKETBALL_PATH, 9999);
            break;
        case SOCCER_SILVER:
            add_job_points(SOCCER_PATH, 999);
            break;
        case SOCCER_GOLD:
            add_job_points(SOCCER_PATH, 9999);
            break;
        case SPEED_POWER:
            speed_power();
            break;
        case LARGE_BELL:
            large_bell();
            break;
        // effect_type is a bound property, so it can hold a number outside the enum. Such a value
        // is only logged, and as it lies outside the unique range no key is stored for it.
        default:
            Logger::warn("UnifiedEffectModule: 未知效果类型 %d", effect_type);
            break;
    }
    // Spent also when there was no job progress to change.
    if (unique && player && !player->used_unique_effects.has(unique_key(effect_type)))
        player->used_unique_effects.push_back(unique_key(effect_type));
}

void UnifiedEffectModule::refresh_timers(std::initializer_list<const char*> timers, const char* toast) const {
    GameSystem* gs = GameSystem::get();
    GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
    if (!logic) {
        Logger::warn("UnifiedEffectModule: 没有游戏逻辑，无法刷新");
        return;
    }
    // Each fires at the next clock step.
    for (const char* name : timers)
        if (UpdateTimeData* timer = logic->get_timer(name)) timer->execute_immediately();
    toast_success(toast);
}

void UnifiedEffectModule::add_job_points(const char* job_path, int64_t points) const {
    Player* player = Player::current();
    JobProgress* progress = player ? player->job_progress() : nullptr;
    if (!progress) {
        Logger::warn("UnifiedEffectModule: 没有玩家或工作进度");
        return;
    }
    // The progress is keyed by the job's resource path, so the path constants must match the paths
    // of the job records.
    progress->add_point(Dictionary{{job_path, points}});
    if (MenuManager* menu = MenuManager::get()) menu->update_job_ui();
}

void UnifiedEffectModule::speed_power() const {
    GameSystem* gs = GameSystem::get();
    GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
    if (!logic) {
        Logger::warn("UnifiedEffectModule: 没有游戏逻辑，无法加速");
        return;
    }
    // Returns before any buff is touched, so using the effect with an empty queue does not cost
    // the player the timed buffs.
    if (logic->event_queue.empty()) {
        toast_warning("NO_ACTIVE_EVENTS");
        return;
    }
    logic->execute_events_now();
    // The events are run first, while the timed buffs are still in the list; clearing them earlier
    // would take them away from the events being hurried.
    if (BuffHandler* buffs = BuffHandler::get()) {
        // A copy of the list is walked so that removals from buff_list cannot upset the loop, and
        // its refs keep each buff alive until the loop ends.
        const std::vector<Ref<BuffInfo>> walk = buffs->buff_list;
        for (const Ref<BuffInfo>& buff : walk)
            if (buff->buff_data && !buff->buff_data->is_forever) buffs->remove_buff(buff);
    }
    toast_success("SPEDD_FORCE_EFFECT_ACTIVE");
}

void UnifiedEffectModule::large_bell() const {
    Player* player = Player::current();
    if (!player) {
        Logger::warn("UnifiedEffectModule: 没有玩家，无法增加声望");
        return;
    }
    player->add_reputation(5);
    toast_success("REPUTATION_ADD");
}

void UnifiedEffectModule::bind_members(ClassBinder& b) { b.property("effect_type", &UnifiedEffectModule::effect_type); }

REGISTER_CLASS(UnifiedEffectModule);
