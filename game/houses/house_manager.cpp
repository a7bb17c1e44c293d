#include "game/houses/house_manager.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/print.h"
#include "engine/core/translation.h"
#include "game/interface/menu_manager.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/logger.h"

HouseManager::HouseManager() : GlobalSingleton(this) { set_name("HouseManager"); }

void HouseManager::reset_house_data() {
    current_house_id.clear();
    room_wallpaper_id.clear();
    can_place_furniture = true;
    last_apply_time = 0.0;
    is_applying = false;
    can_apply = true;
    print_line("[HouseManager] 房屋数据已重置");
}

void HouseManager::change_apply_state(bool state) {
    can_apply = state;
    Logger::info("[HouseManager] 房屋切换已%s", state ? "启用" : "禁用");
}

void HouseManager::set_furniture_placement_enabled(bool enabled) {
    can_place_furniture = enabled;
    print_fmt("[HouseManager] 家具放置已%s", enabled ? "启用" : "禁用");
}

double HouseManager::now() { return double(Clock::ticks_msec()) / 1000.0; }

void HouseManager::apply_house(const String& item_id) {
    if (!can_apply) {
        if (MenuManager* menus = MenuManager::get())
            menus->show_onetime_confirm_panel(tr(APPLY_LOCKED_MESSAGE), nullptr, "", "");
        return;
    }
    if (is_applying) {
        emit("house_apply_failed", String(BUSY_MESSAGE));
        return;
    }
    const double since = now() - last_apply_time;
    if (last_apply_time > 0.0 && since < APPLY_COOLDOWN) {
        emit("house_apply_failed", format(TOO_FREQUENT_MESSAGE, int64_t(std::ceil(APPLY_COOLDOWN - since))));
        return;
    }
    if (item_id == current_house_id) {
        emit("house_apply_failed", String(SAME_HOUSE_MESSAGE));
        return;
    }
    is_applying = true;
    last_apply_time = now();
    current_house_id = item_id;
    Logger::info("[HouseManager] 已切换房屋: %s", item_id);
    if (SavingManager* saving = SavingManager::get()) saving->save_game();
    start_task(this, announce_applied(item_id));
}

Task HouseManager::announce_applied(String item_id) {
    co_await next_frame();
    is_applying = false;
    emit("house_applied", item_id);
}

Dictionary HouseManager::get_save_data() const {
    return Dictionary{
        {"self", get_path().str()}, {"current_house_id", current_house_id}, {"room_wallpaper_id", room_wallpaper_id}};
}

void HouseManager::load_save_data(const Dictionary& data) {
    const Variant house = data.get("current_house_id", String());
    const Variant wallpaper = data.get("room_wallpaper_id", String());
    if (!house.is_string() || !wallpaper.is_string()) {
        Logger::warn("[HouseManager] 存档中的房屋字段类型错误，已跳过");
        return;
    }
    current_house_id = house.as_string();
    room_wallpaper_id = wallpaper.as_string();
}

void HouseManager::bind_members(ClassBinder& b) {
    b.property("current_house_id", &HouseManager::current_house_id);
    b.property("room_wallpaper_id", &HouseManager::room_wallpaper_id);
    b.property("can_apply", &HouseManager::can_apply, PROPERTY_NONE);
    b.property("is_applying", &HouseManager::is_applying, PROPERTY_NONE);
    b.method("reset_house_data", &HouseManager::reset_house_data);
    b.method("get_current_house_id", &HouseManager::get_current_house_id);
    b.method("get_current_house_background", &HouseManager::get_current_house_background);
    b.method("change_apply_state", &HouseManager::change_apply_state);
    b.method("apply_house", &HouseManager::apply_house);
    b.method("is_furniture_placement_enabled", &HouseManager::is_furniture_placement_enabled);
    b.method("set_furniture_placement_enabled", &HouseManager::set_furniture_placement_enabled);
    b.method("get_save_data", &HouseManager::get_save_data);
    b.method("load_save_data", &HouseManager::load_save_data);
    b.signal("house_applied");
    b.signal("house_apply_failed");
}

REGISTER_CLASS(HouseManager);
