#include "game/houses/house_manager.h"

#include "engine/core/print.h"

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

void HouseManager::set_furniture_placement_enabled(bool enabled) {
    can_place_furniture = enabled;
    print_fmt("[HouseManager] 家具放置已%s", enabled ? "启用" : "禁用");
}

void HouseManager::bind_members(ClassBinder& b) {
    b.property("current_house_id", &HouseManager::current_house_id);
    b.property("room_wallpaper_id", &HouseManager::room_wallpaper_id);
    b.method("reset_house_data", &HouseManager::reset_house_data);
    b.method("is_furniture_placement_enabled", &HouseManager::is_furniture_placement_enabled);
    b.method("set_furniture_placement_enabled", &HouseManager::set_furniture_placement_enabled);
}

REGISTER_CLASS(HouseManager);
