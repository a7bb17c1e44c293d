/*
 * Keeps a dictionary of achievement entries and unlocks one by writing the current time into it.
 * The dictionary is filled from a JSON index on first use: is_unlocked and checkdo_achievement
 * both call ensure_progress before they look anything up. get_save_data does not, so it reports an
 * empty progress if neither has run yet. The scene's factory puts the node into the saving group.
 */
#include "game/simulation/services/achievement_system.h"

#include <chrono>

#include "engine/core/translation.h"
#include "engine/scene/scene_registry.h"
#include "game/interface/menu_manager.h"
#include "game/simulation/game_system.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/achievement_data.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/services/resource_cache.h"
#include "game/simulation/utils/file_utils.h"

REGISTER_CLASS(AchievementSystem);

AchievementSystem::AchievementSystem() { set_name("AchievementSystem"); }

void AchievementSystem::_ready() {
    if (GameSystem* gs = GameSystem::get()) gs->achievement_system = WeakRef<Node>(this);
}

void AchievementSystem::ensure_progress() {
    // A single entry is enough to skip the index. After a failed read the dictionary stays empty,
    // so the next call reads the file again and warns again.
    if (!achievement_progress.empty() || achievement_res.empty()) return;
    const Variant index = FileUtils::read_json(achievement_res);
    if (index.is_dict())
        achievement_progress = index.as_dict().duplicate(true);
    else
        Logger::warn("[AchievementSystem] no achievement index at %s", achievement_res);
}

bool AchievementSystem::is_unlocked(const String& a_key) {
    ensure_progress();
    const Variant entry = achievement_progress.get(a_key, Variant());
    // A missing time reads as -1, like a locked entry. A stored 1700000000 therefore counts as
    // unlocked, while -1 and 0 do not.
    return entry.is_dict() && entry.as_dict().get("achieve_time", -1).to_float() > 0;
}

bool AchievementSystem::checkdo_achievement(const String& a_key) {
    ensure_progress();
    const Variant entry_v = achievement_progress.get(a_key, Variant());
    if (!entry_v.is_dict()) return false;
    Dictionary entry = entry_v.as_dict();
    if (entry.get("achieve_time", -1).to_float() > 0) return false;
    const double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    entry["achieve_time"] = now;
    Logger::info("[AchievementSystem] unlocked %s", a_key);

    const String res = entry.get("res", "").to_string();
    // The record only supplies the display name; without it the message shows the key. The unlock
    // stands either way, also when there is no menu to show it.
    Ref<AchievementData> data =
        res.empty() ? Ref<AchievementData>() : ResourceCache::get_res(res).cast<AchievementData>();
    const String name = data.is_valid() ? tr(data->a_name) : a_key;
    if (MenuManager* menu = MenuManager::get())
        menu->show_onetime_confirm_panel(format(tr("GAIN_ACHIEVEMENT_TEXT"), name), nullptr, "", "");
    return true;
}

Dictionary AchievementSystem::get_save_data() const {
    return Dictionary{{"self", get_path().str()}, {"achievement_progress", achievement_progress}};
}

void AchievementSystem::bind_members(ClassBinder& b) {
    b.property("achievement_progress", &AchievementSystem::achievement_progress);
    b.property("achievement_res", &AchievementSystem::achievement_res, PROPERTY_NONE);
    b.method("checkdo_achievement", &AchievementSystem::checkdo_achievement);
    b.method("is_unlocked", &AchievementSystem::is_unlocked);
    b.method("get_save_data", &AchievementSystem::get_save_data);
}

namespace {

// The lambda runs once, when this constant is initialised, and is there for its side effect; the
// bool only gives it something to initialise.
const bool registered [[maybe_unused]] = [] {
    SceneRegistry::register_scene(AchievementSystem::SCENE, [] {
        auto* node = new AchievementSystem();
        node->add_to_group(SavingManager::PERSIST_GROUP);
        return static_cast<Node*>(node);
    });
    return true;
}();

}  // namespace
