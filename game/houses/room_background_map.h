// Which wallpapers each room type allows: universal rooms share one list, one-of-a-kind houses
// have their own; and which background picture each wallpaper item applies.
#pragma once

#include "engine/scene/resource.h"

class RoomBackgroundMap : public Resource {
    OBJ_CLASS(RoomBackgroundMap, Resource)

public:
    static constexpr const char* PATH = "resource/room_background/room_background_map";

    // House item id ("WP398") -> its exclusive room id ("Lighthouse").
    Dictionary EXCLUSIVE_ROOM_MAP;
    // Wallpaper item id ("JJ1147") -> the background picture path it applies.
    Dictionary WALLPAPER_MAP;
    // Room ids that offer the universal list.
    Array universal_rooms;
    Array universal_backgrounds;
    // Exclusive room id -> its own background paths.
    Dictionary room_backgrounds;
    // House item id ("WP361") -> its universal room id ("Rent_house03").
    Dictionary UNIVERSAL_HOUSE_MAP;

    // The universal list for a universal room, the room's own list for an exclusive room,
    // otherwise empty with a warning.
    Array get_available_backgrounds(const String& room_id) const;
    // The wallpaper item whose background is that picture, or "".
    String wallpaper_for_background(const String& background) const;
    // Whether the picture is among the room's available backgrounds.
    bool can_apply_background(const String& room_id, const String& path) const;
    // The room of a house item (exclusive or universal), or "".
    String get_room_name_by_id(const String& house_id) const;

    static void bind_members(ClassBinder& b);
};
