// The game's room types and wallpapers: which room type each house item is, which texture each
// wallpaper item shows, and which textures each room type allows (a shared universal list or a
// list of its own).
#pragma once

#include <vector>

#include "engine/scene/resource.h"

class RoomBackgroundMap : public Resource {
    OBJ_CLASS(RoomBackgroundMap, Resource)

public:
    static constexpr const char* PATH = "resource/room_background/room_background_map";
    static constexpr const char* WALLPAPER_DIR = "resource/background/Room_type/Wallpaper/";
    static constexpr const char* HOUSE_SCENE_DIR = "scene/house/";
    static constexpr const char* BACKGROUND_SCENE_DIR = "scene/background/";
    static constexpr const char* PREVIEW_DIR = "resource/house_ui/";
    static constexpr int HOUSE_COUNT = 51;
    static constexpr int WALLPAPER_COUNT = 113;

    // One house item and its room type, in table order.
    struct RoomType {
        String house_id;
        String name;
    };
    static const std::vector<RoomType>& room_types();

    // House item id ("WP398") -> room type name ("Lighthouse").
    static const Dictionary EXCLUSIVE_ROOM_MAP;
    // Wallpaper item id ("JJ1147") -> texture path.
    static const Dictionary WALLPAPER_MAP;

    // Texture paths allowed in every universal room type.
    Array universal_backgrounds;
    // Room type names that use universal_backgrounds.
    Array universal_room_ids;
    // Room type name -> the texture paths allowed there.
    Dictionary exclusive_room_backgrounds;

    // The one shared record, loaded and checked once.
    static Ref<RoomBackgroundMap> load();
    // What is wrong with the tables and with the record against them; empty when all holds.
    std::vector<String> check() const;

    static String house_scene_path(const String& room_name) { return HOUSE_SCENE_DIR + room_name; }
    static String background_scene_path(const String& room_name) { return BACKGROUND_SCENE_DIR + String("BK_") + room_name; }

    String get_room_name_by_id(const String& house_id) const;
    bool is_universal_room(const String& room_id) const { return universal_room_ids.has(room_id); }
    bool is_exclusive_room(const String& room_id) const { return exclusive_room_backgrounds.has(room_id); }
    bool is_exclusive_room_id(const String& room_id) const;
    // The universal list for a universal room type (tested first), a copy of the room type's own
    // list for an exclusive one, otherwise empty with a warning.
    Array get_available_backgrounds(const String& room_id) const;
    bool can_apply_background(const String& room_id, const String& background_path) const;
    // "universal", "exclusive" or "unknown".
    String get_room_type(const String& room_id) const;
    int64_t get_universal_room_count() const { return universal_room_ids.size(); }
    int64_t get_exclusive_room_count() const { return exclusive_room_backgrounds.size(); }
    int64_t get_universal_background_count() const { return universal_backgrounds.size(); }
    Array get_exclusive_room_ids() const;
    // The wallpaper item whose texture is that path, or "".
    static String wallpaper_for_background(const String& background);

    static void bind_members(ClassBinder& b);

private:
    mutable bool checked_ = false;
};
