// The shipped world holds together as a player meets it: rewards grant something, every
// townsperson visits, each rule of the NPCs has something to act on, every company's materials
// are sold, every house shows its preview and its own wallpapers, and trips cost what they show.
#include <gtest/gtest.h>
#include <set>

#include "engine/core/paths.h"
#include "engine/render/glyph_table.h"
#include "engine/render/texture.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_registry.h"
#include "game/careers/company_data.h"
#include "game/careers/job_data.h"
#include "game/careers/travel_data.h"
#include "game/characters/date_scene_data.h"
#include "game/characters/npc_data.h"
#include "game/houses/house_manager.h"
#include "game/houses/room_background_map.h"
#include "game/houses/ui_shop/store_pop_house.h"
#include "game/items/item.h"
#include "game/simulation/event_data.h"
#include "game/simulation/rewards/reward_granter.h"
#include "game/simulation/utils/file_utils.h"
#include "game/simulation/world/house_root.h"

#include "tests/game/content/content_check.h"

using namespace content_check;

namespace {

// The shipped records of one class.
template <typename T>
std::vector<Ref<T>> records_under(const char* folder) {
    // A path that does not load as a T is left out without a failure. A caller that needs records
    // therefore has to check that the result is not empty.
    std::vector<Ref<T>> out;
    for (const String& path : ResourceLoader::list_dir(folder, true))
        if (Ref<T> r = ResourceLoader::load_as<T>(path); r.is_valid()) out.push_back(r);
    return out;
}

// Saves the old root before changing it and restores it on destruction, so an ASSERT that returns
// early still leaves the root as it was.
struct ContentScope {
    String saved = Paths::content_root();
    ContentScope() { Paths::set_content_root(LIFESIM_CONTENT_DIR); }
    ~ContentScope() { Paths::set_content_root(saved); }
};

// The order of the members matters: scope is built first, so the content root is already set when
// the constructor body loads the items, and it is destroyed last. Create one at the top of a test,
// before other content is loaded.
struct ShippedWorld {
    ContentScope scope;
    std::map<String, Ref<Item>> items;  // by id

    ShippedWorld() {
        // Items are keyed by the id inside the record, not by file name. If two records share an
        // id, the one loaded later replaces the earlier.
        for (const String& path : ResourceLoader::list_dir("resource/items_data", true))
            if (Ref<Item> item = ResourceLoader::load_as<Item>(path); item.is_valid()) items[item->id] = item;
    }
    bool is_item(const String& id) const { return items.count(id) > 0; }
    bool has_tag(const Ref<Item>& item, const String& tag) const {
        for (const Variant& t : item->tags)
            if (t.to_string() == tag) return true;
        return false;
    }
};

// What is wrong with one reward dictionary: keys that grant nothing and group entries that name
// no item.
void check_reward(const ShippedWorld& world, const Dictionary& reward, const String& where,
                  std::vector<String>& problems) {
    for (const auto& [k, v] : reward) {
        const String key = k.to_string();
        // rfind with position 0 is a prefix test: "group" and "group1" match, "my_group" does not.
        // The value of such a key is a dictionary whose keys are the possible outcomes. For
        // {"group1": {"nothing": 5, "x": 1}} only "x" is looked up, as "nothing" is an allowed
        // outcome without an item.
        if (key.rfind("group", 0) == 0) {
            for (const auto& [entry, ignored] : v.as_dict())
                if (entry.to_string() != "nothing" && !world.is_item(entry.to_string()))
                    problems.push_back(where + "." + key + ": \"" + entry.to_string() + "\" is no item");
        } else if (!RewardGranter::is_known_key(key) && !world.is_item(key)) {
            problems.push_back(where + ": reward key \"" + key + "\" is neither a reward nor an item");
        }
    }
}

// What the picture of a path looks like: its file, else its glyph and colour.
String look_of(const String& picture) {
    // Comparing looks instead of paths matters because two different paths can end up drawn with
    // the same glyph on the same colour. A path with neither file nor glyph gives an empty string.
    if (String file = TextureCache::picture_file(picture); !file.empty()) return file;
    std::optional<GlyphEntry> glyph = GlyphTable::find(picture);
    return glyph ? glyph->emoji + " " + std::to_string(glyph->background.r) + std::to_string(glyph->background.g) + std::to_string(glyph->background.b) : String();
}

}  // namespace

TEST(WorldContent, EveryRewardGrantsAHandlerOrAnItem) {
    ShippedWorld world;
    // Without items, each item key in the rewards would be reported; stopping here gives one clear
    // failure instead.
    ASSERT_FALSE(world.items.empty());
    std::vector<String> problems;
    for (const Ref<EventData>& e : records_under<EventData>("resource/event"))
        check_reward(world, e->reward, e->get_path() + ".reward", problems);
    for (const Ref<JobData>& j : records_under<JobData>("resource/job")) {
        // A job carries two reward dictionaries, and each is reported under its own field name.
        check_reward(world, j->reward, j->get_path() + ".reward", problems);
        check_reward(world, j->reward2, j->get_path() + ".reward2", problems);
    }
    for (const Ref<TravelData>& t : records_under<TravelData>("resource/travel"))
        check_reward(world, t->reward, t->get_path() + ".reward", problems);
    for (const Ref<DateSceneData>& d : records_under<DateSceneData>("resource/npc_data/date_scene_data"))
        check_reward(world, d->reward, d->get_path() + ".reward", problems);
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST(WorldContent, EveryTownspersonCanBeMetAndEachRuleHasSomethingToActOn) {
    ShippedWorld world;
    // Holds the body scenes that some house lists as visitors, to be matched against npc_scene
    // below. The match is on the exact string, so both places must spell the scene path alike.
    std::set<String> visitors;
    for (const RoomBackgroundMap::RoomType& room : RoomBackgroundMap::room_types()) {
        // The pointer owns the built house and frees it after each round; the scene names are kept
        // as strings in the set, so they outlive it. If the scene is null or its root is not a
        // HouseRoot, the cast gives null and the room adds no visitors.
        std::unique_ptr<Node> house(SceneRegistry::instantiate(RoomBackgroundMap::house_scene_path(room.name)));
        if (auto* root = dynamic_cast<HouseRoot*>(house.get()))
            for (const Variant& scene : root->available_npc) visitors.insert(scene.to_string());
    }
    ASSERT_FALSE(visitors.empty());
    const Dictionary pool = FileUtils::read_json("resource/npc_data/npc_pool.json").as_dict();
    // The entries are compared with get_path() of the NPC records, so the pool has to name them by
    // the same path.
    const Array active = pool.get("active", Array()).as_array();
    const std::vector<Ref<NPCData>> npcs = records_under<NPCData>("resource/npc_data");
    ASSERT_FALSE(npcs.empty());
    std::vector<String> problems;
    // A rule for the NPCs as a whole: one who likes the default house is enough, so it is judged
    // after the loop and not for each NPC.
    bool home_preferred = false;
    for (const Ref<NPCData>& npc : npcs) {
        const String where = npc->get_path();
        if (!SceneRegistry::exists(npc->npc_scene)) problems.push_back(where + ": body scene " + npc->npc_scene + " is not built");
        if (!visitors.count(npc->npc_scene)) problems.push_back(where + ": visits no house");
        for (const auto& [id, points] : npc->npc_prefer_item)
            if (!world.is_item(id.to_string())) problems.push_back(where + ".npc_prefer_item: " + id.to_string());
        for (const auto& [id, points] : npc->npc_prefer_house) {
            if (!world.is_item(id.to_string())) problems.push_back(where + ".npc_prefer_house: " + id.to_string());
            // Being listed is not enough; an entry with 0 or fewer points does not count as liking
            // the house.
            if (id.to_string() == HouseManager::DEFAULT_HOUSE_ID && points.to_int() > 0) home_preferred = true;
        }
        for (const auto& [key, amount] : npc->npc_gift) {
            const String k = key.to_string();
            // Gold and keys that begin with "course" or "job" are accepted by their spelling
            // alone; whatever else is given must be an item.
            if (k != "gold" && k.rfind("course", 0) != 0 && k.rfind("job", 0) != 0 && !world.is_item(k))
                problems.push_back(where + ".npc_gift: " + k);
        }
        // An invitation draws the trip kind for every active NPC: it must find a trip.
        if (active.has(where)) {
            // One trip with positive points is enough: points of 0, 0 and 5 pass, while an empty
            // list or one of zeros is reported.
            bool trip = false;
            for (const auto& [path, points] : npc->npc_prefer_travel) trip = trip || points.to_int() > 0;
            if (!trip) problems.push_back(where + ": an active NPC likes no trip");
        }
    }
    EXPECT_TRUE(home_preferred) << "no NPC likes to be invited to the starting house";
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST(WorldContent, EveryCompanysRawMaterialsAreSoldInTheSupermarket) {
    ShippedWorld world;
    const std::vector<Ref<CompanyData>> companies = records_under<CompanyData>("resource/start_company/company_data");
    ASSERT_FALSE(companies.empty());
    // The item tags that count as being on sale here. A material needs just one of them, and a new
    // kind of draw has to be added to this list to count.
    static const char* DRAWS[] = {"supermarket_ingredient_fixed_sale", "supermarket_ingredient_random_draw",
                                  "supermarket_item_random_draw", "supermarket_meal_random_draw"};
    for (const Ref<CompanyData>& company : companies) {
        SCOPED_TRACE(company->get_path() + " " + company->material_tag);
        // Counts the items that carry the company's tag. A misspelt tag would match no item and
        // skip the sale checks, so the count must be above zero at the end.
        int materials = 0;
        for (const auto& [id, item] : world.items) {
            if (!world.has_tag(item, company->material_tag)) continue;
            ++materials;
            bool sold = false;
            for (const char* draw : DRAWS) sold = sold || world.has_tag(item, draw);
            EXPECT_TRUE(sold) << id << " is sold nowhere";
        }
        EXPECT_GT(materials, 0);
    }
}

TEST(WorldContent, EveryHouseShowsItsPreviewAndItsOwnWallpapers) {
    ShippedWorld world;
    // Ties the room table to HOUSE_COUNT, so that the loop below covers as many houses as the
    // constant promises.
    ASSERT_EQ(RoomBackgroundMap::room_types().size(), size_t(RoomBackgroundMap::HOUSE_COUNT));
    for (const RoomBackgroundMap::RoomType& room : RoomBackgroundMap::room_types()) {
        SCOPED_TRACE(room.house_id + " " + room.name);
        EXPECT_TRUE(world.is_item(room.house_id));
        const String interior = String(RoomBackgroundMap::PREVIEW_DIR) + room.name + ".png";
        EXPECT_TRUE(TextureCache::exists(interior));
        // The item was already expected above, and that check lets the test go on, so the lookup
        // is guarded before its picture is read.
        if (auto house = world.items.find(room.house_id); house != world.items.end()) {
            EXPECT_TRUE(TextureCache::exists(house->second->image)) << house->second->image;
            // The house's picture and its preview must look different, or switching to the preview
            // would show no change. Two paths that fall back to the same glyph and colour fail
            // here, as do two that have no look at all.
            EXPECT_NE(look_of(house->second->image), look_of(interior)) << "the preview turns the picture to another";
        }
        const Array choices = StorePopHouse::wallpapers_of(room.house_id);
        std::set<String> looks;
        for (const Variant& id : choices) {
            auto it = world.items.find(id.to_string());
            // Stops the test, because the iterator is read right below and end() must not be.
            ASSERT_NE(it, world.items.end()) << id.to_string();
            EXPECT_TRUE(TextureCache::exists(it->second->image)) << it->second->image;
            looks.insert(look_of(it->second->image));
        }
        // A set drops repeats, so the sizes agree only if all looks differ: four choices of which
        // two look alike give 3 against 4. A house without choices passes with 0 against 0.
        EXPECT_EQ(looks.size(), size_t(choices.size())) << "each wallpaper choice shows its own picture";
    }
}

TEST(WorldContent, EveryRentalFlatComesWithFurnitureThatExists) {
    ShippedWorld world;
    int flats = 0;
    for (const auto& [id, item] : world.items) {
        // Properties are checked for null before custom_data is read through them; an item without
        // them is neither examined nor counted as a flat.
        if (item->sub_category_id != "出租房" || item->properties.is_null()) continue;
        SCOPED_TRACE(id);
        ++flats;
        // A flat without bundled_items yields an empty Variant, which is not an array and so fails
        // the next line.
        const Variant bundled = item->properties->custom_data.get("bundled_items", Variant());
        ASSERT_TRUE(bundled.is_array());
        EXPECT_FALSE(bundled.as_array().empty());
        for (const Variant& entry : bundled.as_array()) {
            const String piece = entry.as_dict().get("item_id", String()).to_string();
            EXPECT_TRUE(world.is_item(piece)) << piece;
        }
    }
    // Guards the category text compared above: if no item carried it, the loop would check nothing
    // and still pass.
    EXPECT_GT(flats, 0);
}

TEST(WorldContent, ATripCostsThePriceItsLevelShows) {
    // The scope alone is enough here, since no item is looked up and the item records need not be
    // loaded.
    ContentScope scope;
    const Dictionary levels = FileUtils::read_json("resource/travel/travel_price_data.json").as_dict();
    const std::vector<Ref<TravelData>> trips = records_under<TravelData>("resource/travel");
    ASSERT_FALSE(trips.empty());
    for (const Ref<TravelData>& trip : trips) {
        SCOPED_TRACE(trip->get_path());
        // The level must exist before its price is read; the failure names the level the trip
        // asked for.
        ASSERT_TRUE(levels.has(trip->cost_level)) << trip->cost_level;
        // The price is stored twice, as base in the level table and as cost in the trip, so a
        // change to one must be made in the other. A level without a base reads as -1, which no
        // cost of zero or more can equal.
        EXPECT_EQ(levels.get(trip->cost_level).as_dict().get("base", -1).to_int(), trip->cost);
    }
}
