/*
 * Keeps a map from can id to last search day, from which the cooldown test subtracts. Marking
 * overwrites the stored day, while a legacy import only fills a gap. Loading replaces the map, so
 * a legacy import has to come after it to survive.
 */
#include "game/activities/trash_can/trash_can_service.h"

#include "engine/scene/scene_registry.h"
#include "game/simulation/game_system.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(TrashCanService);

TrashCanService::TrashCanService() { set_name("TrashCanService"); }

void TrashCanService::_ready() {
    if (GameSystem* gs = GameSystem::get()) gs->trash_can_service = WeakRef<Node>(this);
}

bool TrashCanService::can_search(const String& trash_can_id, int64_t current_day, int64_t cooldown_days) const {
    const int64_t last = get_last_search_day(trash_can_id);
    // The first test is needed because the sentinel is -1: on day 0 with a cooldown of 3, the
    // subtraction alone gives 1 and would block a can that was never searched. For a can searched
    // on day 5, the same cooldown opens it again on day 8.
    return last == INVALID_SEARCH_DAY || current_day - last >= cooldown_days;
}

int64_t TrashCanService::get_last_search_day(const String& trash_can_id) const {
    auto it = last_search_day_by_id_.find(trash_can_id);
    return it == last_search_day_by_id_.end() ? INVALID_SEARCH_DAY : it->second;
}

void TrashCanService::mark_searched(const String& trash_can_id, int64_t current_day) {
    last_search_day_by_id_[trash_can_id] = current_day;
}

void TrashCanService::import_legacy_search_day(const String& trash_can_id, int64_t last_search_day) {
    // Day 0 is accepted, -1 and below are not. An existing record wins even if the imported day is
    // later.
    if (last_search_day <= INVALID_SEARCH_DAY || has_search_record(trash_can_id)) return;
    mark_searched(trash_can_id, last_search_day);
}

bool TrashCanService::has_search_record(const String& trash_can_id) const {
    return last_search_day_by_id_.count(trash_can_id) != 0;
}

Dictionary TrashCanService::get_save_data() const {
    Dictionary days;
    for (const auto& [id, day] : last_search_day_by_id_) days[id] = day;
    return Dictionary{{"self", get_path().str()}, {"last_search_day_by_id", days}};
}

void TrashCanService::load_save_data(const Dictionary& data) {
    // Cleared before the data is checked, so days from the previous game do not leak into a save
    // that has no map.
    last_search_day_by_id_.clear();
    const Variant days = data.get("last_search_day_by_id", Variant());
    if (!days.is_dict()) return;
    for (const auto& [id, day] : days.as_dict()) {
        if (!day.is_num()) {
            Logger::warn("[TrashCanService] 存档中垃圾桶 %s 的搜寻日 %s 不是数字，已忽略", id.to_string(),
                         day.stringify());
            continue;
        }
        last_search_day_by_id_[id.to_string()] = day.to_int();
    }
}

void TrashCanService::bind_members(ClassBinder& b) {
    b.method("can_search", &TrashCanService::can_search);
    b.method("get_last_search_day", &TrashCanService::get_last_search_day);
    b.method("mark_searched", &TrashCanService::mark_searched);
    b.method("import_legacy_search_day", &TrashCanService::import_legacy_search_day);
    b.method("has_search_record", &TrashCanService::has_search_record);
    b.method("get_save_data", &TrashCanService::get_save_data);
    b.method("load_save_data", &TrashCanService::load_save_data);
}

REGISTER_SCENE(TrashCanService::SCENE, false, [] {
    auto* node = new TrashCanService();
    // Group membership is set here, before the node is handed to the scene.
    node->add_to_group(SavingManager::PERSIST_GROUP);
    return static_cast<Node*>(node);
});
