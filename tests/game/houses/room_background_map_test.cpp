// The room type and wallpaper tables, the shipped record against them, and the available-list
// rules.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/paths.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_registry.h"
#include "game/houses/room_background_map.h"
#include "game/items/item_db.h"

#include "tests/game/simulation/menu/menu_test_world.h"

namespace {

// Loads the shipped record and holds it against the tables compiled into the class. The sizes are
// exact on purpose of comparison, so adding a room type or wallpaper means changing them here too.
TEST(RoomBackgroundMap, ShippedTablesAndRecordHoldTogether) {
    ShippedContent content;
    Ref<RoomBackgroundMap> map = RoomBackgroundMap::load();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->check(), std::vector<String>());
    EXPECT_EQ(RoomBackgroundMap::EXCLUSIVE_ROOM_MAP.size(), 51u);
    EXPECT_EQ(RoomBackgroundMap::WALLPAPER_MAP.size(), 113u);

    // Every path turns back into its own id, and a wallpaper item shows that very texture.
    Ref<ItemDB> db = Ref<ItemDB>::make();
    // The way back from path to id can hold for every entry only if no two ids share a texture
    // path.
    for (const auto& [id, path] : RoomBackgroundMap::WALLPAPER_MAP) {
        EXPECT_EQ(RoomBackgroundMap::wallpaper_for_background(path.to_string()), id.to_string());
        Ref<Item> item = db->get_item(id.to_string());
        ASSERT_TRUE(item) << id.to_string();
        EXPECT_EQ(item->image, path.to_string());
        EXPECT_EQ(item->category_id, "家具");
        EXPECT_EQ(item->sub_category_id, "墙面背景");
    }
    struct Named {
        const char* id;
        const char* expected;
    };
    // The last two rows expect an empty name: JJ1231 is a wallpaper id, as the next table shows,
    // and not a room id, and an empty id names no room.
    for (const Named& c : {Named{"WP590", "Western_style_building05"}, {"WP393", "Western_style_building06"},
                           {"WP591", "Commercial_housing07"}, {"WP361", "Rent_house03"}, {"WP264", "Stilt_house"},
                           {"JJ1231", ""}, {"", ""}})
        EXPECT_EQ(map->get_room_name_by_id(c.id), c.expected) << c.id;
    // File names are written out because their spelling does not follow the room names: spaces and
    // hyphens stand where room names use underscores. Each is appended directly to WALLPAPER_DIR,
    // with no separator added.
    for (const Named& c : {Named{"JJ1120", "Basement_WP01.png"}, {"JJ1132", "Fourth generation01_WP01.png"},
                           {"JJ1186", "Western-style building01_WP01.png"}, {"JJ1203", "Western-style building06_WP03.png"},
                           {"JJ1205", "Stilt_house_WP01.png"}, {"JJ1231", "Suite room_WP24.png"},
                           {"JJ1109", "Suite room_WP25.png"}, {"JJ1110", "Suite room_WP26.png"}})
        EXPECT_EQ(RoomBackgroundMap::WALLPAPER_MAP.get(c.id, "").to_string(),
                  String(RoomBackgroundMap::WALLPAPER_DIR) + c.expected)
            << c.id;
    // JJ1203 and JJ1205 exist but the id between them does not, so the ids cannot be walked as an
    // unbroken run.
    EXPECT_FALSE(RoomBackgroundMap::WALLPAPER_MAP.has("JJ1204"));

    // The families of three belong to their room types; the rest share the 26 suite textures.
    EXPECT_EQ(map->get_exclusive_room_count(), 29);
    // The counts fit together: 29 exclusive and 22 universal rooms make the 51 room types, and 29
    // families of three plus 26 shared textures make the 113 wallpapers.
    EXPECT_EQ(map->get_universal_room_count(), 22);
    EXPECT_EQ(map->get_universal_background_count(), 26);
    // At least three backgrounds suits both kinds of room: an exclusive one has its family of
    // three, a universal one the shared set.
    for (const RoomBackgroundMap::RoomType& r : RoomBackgroundMap::room_types()) {
        EXPECT_NE(map->get_room_type(r.name), "unknown") << r.name;
        EXPECT_GE(map->get_available_backgrounds(r.name).size(), 3u) << r.name;
        EXPECT_TRUE(SceneRegistry::exists(RoomBackgroundMap::house_scene_path(r.name))) << r.name;
        EXPECT_TRUE(SceneRegistry::exists(RoomBackgroundMap::background_scene_path(r.name))) << r.name;
    }
    EXPECT_TRUE(map->can_apply_background("Villa06", String(RoomBackgroundMap::WALLPAPER_DIR) + "Villa06_WP02.png"));
    // An exclusive room refuses even a texture of a neighbouring family, while the universal
    // Rent_house03 below takes a suite texture.
    EXPECT_FALSE(map->can_apply_background("Villa06", String(RoomBackgroundMap::WALLPAPER_DIR) + "Villa05_WP02.png"));
    EXPECT_TRUE(map->can_apply_background("Rent_house03", String(RoomBackgroundMap::WALLPAPER_DIR) + "Suite room_WP26.png"));
}

// Uses a small record built by hand, so the rules are tested apart from the shipped data.
TEST(RoomBackgroundMap, AvailableListsFollowTheRecord) {
    const String a = String(RoomBackgroundMap::WALLPAPER_DIR) + "Castle_WP01.png";
    const String b = String(RoomBackgroundMap::WALLPAPER_DIR) + "Suite room_WP01.png";
    Ref<RoomBackgroundMap> map = Ref<RoomBackgroundMap>::make();
    map->universal_backgrounds = Array{b};
    map->universal_room_ids = Array{"Both"};
    // "Both" is listed as universal and exclusive at once to show which wins, and "Broken" holds
    // text where a list belongs.
    map->exclusive_room_backgrounds = Dictionary{{"Both", Array{a}}, {"Castle", Array{a}}, {"Broken", "not a list"}};
    EXPECT_EQ(map->get_available_backgrounds("Both"), Array{b});  // universal wins
    EXPECT_EQ(map->get_room_type("Both"), "universal");
    EXPECT_EQ(map->get_available_backgrounds("Castle"), Array{a});
    EXPECT_EQ(map->get_room_type("Castle"), "exclusive");
    // A malformed entry and an empty room name both give an empty list instead of failing.
    EXPECT_TRUE(map->get_available_backgrounds("Broken").empty());
    EXPECT_TRUE(map->get_available_backgrounds("").empty());
    EXPECT_FALSE(map->can_apply_background("", a));
    EXPECT_EQ(map->get_room_type(""), "unknown");
    // The check names what does not fit the tables.
    map->exclusive_room_backgrounds["Castle"] = Array{a, "resource/background/elsewhere.png"};
    // Runs the check again on every call and looks for a fragment in its messages, so their exact
    // wording may change.
    auto names = [&](const char* what) {
        for (const String& p : map->check())
            if (p.find(what) != String::npos) return true;
        return false;
    };
    EXPECT_TRUE(names("elsewhere.png"));
    EXPECT_TRUE(names("Broken"));
    // Castle now holds one good and one bad path; the good one must not be reported along with the
    // bad.
    EXPECT_FALSE(names("Castle_WP01"));
}

}  // namespace
