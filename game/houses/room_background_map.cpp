#include "game/houses/room_background_map.h"

#include "engine/core/print.h"

REGISTER_CLASS(RoomBackgroundMap);

Array RoomBackgroundMap::get_available_backgrounds(const String& room_id) const {
    if (universal_rooms.has(room_id)) return universal_backgrounds.duplicate();
    if (const Variant* own = room_backgrounds.getptr(room_id)) return own->as_array().duplicate();
    print_warning(format("RoomBackgroundMap: 未找到房型 '%s' 的背景配置", room_id));
    return Array();
}

String RoomBackgroundMap::wallpaper_for_background(const String& background) const {
    for (const auto& [id, path] : WALLPAPER_MAP)
        if (path.to_string() == background) return id.to_string();
    return "";
}

bool RoomBackgroundMap::can_apply_background(const String& room_id, const String& path) const {
    if (room_id.empty() || path.empty()) return false;
    return get_available_backgrounds(room_id).has(path);
}

String RoomBackgroundMap::get_room_name_by_id(const String& house_id) const {
    if (const Variant* room = EXCLUSIVE_ROOM_MAP.getptr(house_id)) return room->to_string();
    if (const Variant* room = UNIVERSAL_HOUSE_MAP.getptr(house_id)) return room->to_string();
    return "";
}

void RoomBackgroundMap::bind_members(ClassBinder& b) {
    b.property("EXCLUSIVE_ROOM_MAP", &RoomBackgroundMap::EXCLUSIVE_ROOM_MAP);
    b.property("WALLPAPER_MAP", &RoomBackgroundMap::WALLPAPER_MAP);
    b.property("universal_rooms", &RoomBackgroundMap::universal_rooms);
    b.property("universal_backgrounds", &RoomBackgroundMap::universal_backgrounds);
    b.property("room_backgrounds", &RoomBackgroundMap::room_backgrounds);
    b.property("UNIVERSAL_HOUSE_MAP", &RoomBackgroundMap::UNIVERSAL_HOUSE_MAP);
    b.method("get_available_backgrounds", &RoomBackgroundMap::get_available_backgrounds);
    b.method("can_apply_background", &RoomBackgroundMap::can_apply_background);
    b.method("get_room_name_by_id", &RoomBackgroundMap::get_room_name_by_id);
}
