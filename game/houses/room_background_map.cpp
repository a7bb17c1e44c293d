/*
 * Builds two static tables, house id to room type and wallpaper id to texture path, and answers
 * from the loaded record's lists which backgrounds a room type allows. load() fetches the record
 * and has check() compare it with those tables, logging each problem but still handing the record
 * out. get_available_backgrounds and get_room_type test the universal list first, so a room type
 * present in both places counts as universal.
 */
#include "game/houses/room_background_map.h"

#include <set>

#include "engine/core/print.h"
#include "engine/scene/resource_loader.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(RoomBackgroundMap);

namespace {

// Pads the number to two digits: stem "Villa" with 6 gives "Villa06".
String numbered(const char* stem, int n) { return format("%s%02d", stem, n); }

// Wallpaper families: ids counted up from `first`, `per_prefix` textures for each prefix.
struct WallpaperFamily {
    // The number after "JJ" of the family's first item; ids run on without a gap across all its
    // prefixes.
    int first;
    const char* prefix;  // the file prefix; numbered from 01 when `prefixes` > 1
    int prefixes;
    int per_prefix;
    // Texture number at which each prefix starts; 1 unless the row gives a fifth value.
    int first_number = 1;
};

Dictionary build_wallpaper_map() {
    // The two "Suite room" rows share one texture series: JJ1208 to JJ1231 take WP01 to WP24, then
    // JJ1109 and JJ1110 go on with WP25 and WP26.
    const WallpaperFamily families[] = {
        {1120, "Basement", 1, 3},
        {1123, "Castle", 1, 3},
        {1126, "Cottage_by_the_cliff", 1, 3},
        {1129, "Ecological_house", 1, 3},
        {1132, "Fourth generation", 5, 3},
        {1147, "Lighthouse", 1, 3},
        {1150, "Log_cabin", 1, 3},
        {1153, "Manor", 3, 3},
        {1162, "Sea_view_room", 1, 3},
        {1165, "Villa", 6, 3},
        {1183, "Warehouse", 1, 3},
        {1186, "Western-style building", 6, 3},
        {1205, "Stilt_house", 1, 3},
        {1208, "Suite room", 1, 24},
        {1109, "Suite room", 1, 2, 25},
    };
    Dictionary map;
    for (const WallpaperFamily& f : families) {
        int id = f.first;
        // The id keeps counting from prefix to prefix while the texture number starts again. In
        // the row starting at 1132, JJ1132 to JJ1134 are "Fourth generation01" with WP01 to WP03,
        // and JJ1135 is "Fourth generation02" with WP01.
        for (int p = 1; p <= f.prefixes; ++p) {
            const String prefix = f.prefixes > 1 ? numbered(f.prefix, p) : String(f.prefix);
            for (int k = 0; k < f.per_prefix; ++k)
                map[format("JJ%d", id++)] =
                    format("%s%s_WP%02d.png", RoomBackgroundMap::WALLPAPER_DIR, prefix, f.first_number + k);
        }
    }
    return map;
}

Dictionary build_room_map() {
    Dictionary map;
    for (const RoomBackgroundMap::RoomType& r : RoomBackgroundMap::room_types()) map[r.house_id] = r.name;
    return map;
}

}  // namespace

const std::vector<RoomBackgroundMap::RoomType>& RoomBackgroundMap::room_types() {
    // A function-local static is built on first use, so the initializer of EXCLUSIVE_ROOM_MAP can
    // call this during static initialization and still find a filled table.
    static const std::vector<RoomType> table = [] {
        std::vector<RoomType> t;
        // A run of house ids, numbered room type names from `from`.
        auto run = [&](int first_id, int count, const char* stem, int from) {
            for (int k = 0; k < count; ++k) t.push_back({format("WP%d", first_id + k), numbered(stem, from + k)});
        };
        run(359, 5, "Rent_house", 1);
        run(364, 5, "Commercial_housing", 1);
        // Ids and name numbers start independently: this run makes WP591 Commercial_housing07 and
        // WP592 Commercial_housing08.
        run(591, 2, "Commercial_housing", 7);
        run(369, 5, "Large_flat", 1);
        run(374, 5, "Apartment", 1);
        run(379, 5, "Fourth_generation", 1);
        run(384, 5, "Villa", 1);
        run(589, 1, "Villa", 6);
        run(389, 4, "Western_style_building", 1);
        // Rows follow the name number, not the id, so WP590 stands between WP392 and WP393 as
        // Western_style_building05.
        run(590, 1, "Western_style_building", 5);
        run(393, 1, "Western_style_building", 6);
        run(394, 3, "Manor", 1);
        // Each of these types has a single house, so the names carry no number. The first element
        // is spelled std::pair because a bare brace list gives the compiler no type to deduce; the
        // others take its type.
        for (auto [id, name] : {std::pair{"WP397", "Warehouse"},
                                {"WP398", "Lighthouse"},
                                {"WP399", "Cottage_by_the_cliff"},
                                {"WP400", "Log_cabin"},
                                {"WP401", "Basement"},
                                {"WP402", "Ecological_house"},
                                {"WP403", "Castle"},
                                {"WP280", "Sea_view_room"},
                                {"WP264", "Stilt_house"}})
            t.push_back({id, name});
        return t;
    }();
    return table;
}

const Dictionary RoomBackgroundMap::EXCLUSIVE_ROOM_MAP = build_room_map();
const Dictionary RoomBackgroundMap::WALLPAPER_MAP = build_wallpaper_map();

// Gives null after an error line when the resource is missing, so callers must test the result.
Ref<RoomBackgroundMap> RoomBackgroundMap::load() {
    if (!ResourceLoader::exists(PATH)) {
        Logger::error("[RoomBackgroundMap] 缺少房型背景表: %s", PATH);
        return Ref<RoomBackgroundMap>();
    }
    Ref<RoomBackgroundMap> map = ResourceLoader::load_as<RoomBackgroundMap>(PATH);
    // The flag sits on the record itself, so one object is checked once however often it is
    // loaded.
    if (map && !map->checked_) {
        map->checked_ = true;
        for (const String& problem : map->check()) Logger::error("[RoomBackgroundMap] %s: %s", PATH, problem);
    }
    return map;
}

std::vector<String> RoomBackgroundMap::check() const {
    std::vector<String> problems;
    // A repeated id overwrites its entry instead of adding one, so comparing sizes also reveals
    // two rows that clash over an id.
    if (EXCLUSIVE_ROOM_MAP.size() != size_t(HOUSE_COUNT))
        problems.push_back(format("EXCLUSIVE_ROOM_MAP 应有 %d 项，实有 %d 项", HOUSE_COUNT, int64_t(EXCLUSIVE_ROOM_MAP.size())));
    if (WALLPAPER_MAP.size() != size_t(WALLPAPER_COUNT))
        problems.push_back(format("WALLPAPER_MAP 应有 %d 项，实有 %d 项", WALLPAPER_COUNT, int64_t(WALLPAPER_MAP.size())));
    // Serves twice: a failed insert reveals a texture claimed by two items, which
    // wallpaper_for_background could not tell apart, and the filled set is then what the record's
    // lists are tested against.
    std::set<String> paths;
    for (const auto& [id, path] : WALLPAPER_MAP)
        if (!paths.insert(path.to_string()).second)
            problems.push_back(format("WALLPAPER_MAP 的纹理 %s 重复 (%s)", path.to_string(), id.to_string()));
    auto check_list = [&](const String& where, const Array& list) {
        for (const Variant& v : list) {
            const String path = v.to_string();
            if (!paths.count(path)) problems.push_back(format("%s 的 %s 不是 WALLPAPER_MAP 的纹理", where, path));
        }
    };
    check_list("universal_backgrounds", universal_backgrounds);
    for (const auto& [room, list] : exclusive_room_backgrounds) {
        // as_array() is called only on real lists; a bad entry is reported and the remaining room
        // types are still checked.
        if (!list.is_array()) {
            problems.push_back(format("exclusive_room_backgrounds.%s 应为纹理列表", room.to_string()));
            continue;
        }
        check_list("exclusive_room_backgrounds." + room.to_string(), list.as_array());
    }
    std::set<String> rooms;
    for (const RoomType& r : room_types()) rooms.insert(r.name);
    for (const Variant& room : universal_room_ids)
        if (!rooms.count(room.to_string()))
            problems.push_back(format("universal_room_ids 的 %s 不是房型", room.to_string()));
    // The second walk over this dictionary tests its keys, the first its values, so one entry can
    // produce problems of both kinds.
    for (const auto& [room, list] : exclusive_room_backgrounds)
        if (!rooms.count(room.to_string()))
            problems.push_back(format("exclusive_room_backgrounds 的 %s 不是房型", room.to_string()));
    return problems;
}

// An id outside the table gives an empty name without a warning.
String RoomBackgroundMap::get_room_name_by_id(const String& house_id) const {
    return EXCLUSIVE_ROOM_MAP.get(house_id, String()).to_string();
}

bool RoomBackgroundMap::is_exclusive_room_id(const String& room_id) const {
    return exclusive_room_backgrounds.keys().has(room_id);
}

Array RoomBackgroundMap::get_available_backgrounds(const String& room_id) const {
    if (is_universal_room(room_id)) return universal_backgrounds;
    // An entry that exists but is not a list falls through to the warning, just like a missing
    // one.
    if (const Variant* own = exclusive_room_backgrounds.getptr(room_id); own && own->is_array()) {
        Array out;
        for (const Variant& v : own->as_array()) out.push_back(v.to_string());
        return out;
    }
    print_warning(format("RoomBackgroundMap: 未找到房型 '%s' 的背景配置", room_id));
    return Array();
}

bool RoomBackgroundMap::can_apply_background(const String& room_id, const String& background_path) const {
    // An unknown room type has an empty list, so the answer is false, and the lookup prints its
    // warning on the way.
    return get_available_backgrounds(room_id).has(background_path);
}

String RoomBackgroundMap::get_room_type(const String& room_id) const {
    if (is_universal_room(room_id)) return "universal";
    if (is_exclusive_room(room_id)) return "exclusive";
    return "unknown";
}

Array RoomBackgroundMap::get_exclusive_room_ids() const { return exclusive_room_backgrounds.keys(); }

// A linear search by exact text, so the path must include the WALLPAPER_DIR prefix as stored in
// the map.
String RoomBackgroundMap::wallpaper_for_background(const String& background) {
    for (const auto& [id, path] : WALLPAPER_MAP)
        if (path.to_string() == background) return id.to_string();
    return "";
}

void RoomBackgroundMap::bind_members(ClassBinder& b) {
    b.property("universal_backgrounds", &RoomBackgroundMap::universal_backgrounds);
    b.property("universal_room_ids", &RoomBackgroundMap::universal_room_ids);
    b.property("exclusive_room_backgrounds", &RoomBackgroundMap::exclusive_room_backgrounds);
    b.method("get_room_name_by_id", &RoomBackgroundMap::get_room_name_by_id);
    b.method("is_universal_room", &RoomBackgroundMap::is_universal_room);
    b.method("is_exclusive_room", &RoomBackgroundMap::is_exclusive_room);
    b.method("is_exclusive_room_id", &RoomBackgroundMap::is_exclusive_room_id);
    b.method("get_available_backgrounds", &RoomBackgroundMap::get_available_backgrounds);
    b.method("can_apply_background", &RoomBackgroundMap::can_apply_background);
    b.method("get_room_type", &RoomBackgroundMap::get_room_type);
    b.method("get_universal_room_count", &RoomBackgroundMap::get_universal_room_count);
    b.method("get_exclusive_room_count", &RoomBackgroundMap::get_exclusive_room_count);
    b.method("get_universal_background_count", &RoomBackgroundMap::get_universal_background_count);
    b.method("get_exclusive_room_ids", &RoomBackgroundMap::get_exclusive_room_ids);
}
