// Checks the timed gift events and achievements of the content: the queue names timed-event
// records that each hold a pick group of item ids, every achievement the game tries is indexed
// with a record, and their texts are translated.
#include <gtest/gtest.h>
#include <set>

#include "engine/core/paths.h"
#include "engine/scene/resource_loader.h"
#include "game/simulation/services/achievement_data.h"
#include "game/simulation/services/time_event_data.h"
#include "game/simulation/utils/file_utils.h"

#include "tests/game/content/content_check.h"

using namespace content_check;

namespace {

// Keeps the content root changed for as long as the object lives. The member initialiser of saved
// runs before the constructor body, so it holds the old root, and the destructor puts that back
// even when an ASSERT leaves the test early.
struct ContentScope {
    String saved = Paths::content_root();
    ContentScope() { Paths::set_content_root(LIFESIM_CONTENT_DIR); }
    ~ContentScope() { Paths::set_content_root(saved); }
};

// A key counts only when it has both texts; an unknown key, or one with just zh or just en, gives
// false.
bool translated(const TranslationTables& tables, const String& key) {
    auto it = tables.entries.find(key);
    return it != tables.entries.end() && !it->second.zh.empty() && !it->second.en.empty();
}

}  // namespace

TEST(GiftContent, TimedEventsOfferItemsInOrder) {
    ContentScope scope;
    const TranslationTables tables = read_translation_tables(String(LIFESIM_CONTENT_DIR) + "/translations");
    const Array queue = FileUtils::read_json("resource/time_event/time_event_progress.json")
                            .as_dict()
                            .get("time_event_queue")
                            .as_array();
    ASSERT_FALSE(queue.empty());
    std::set<String> item_ids;
    // Keeps what follows the last slash, so "a/b/c" is stored as "c". A path without a slash is
    // kept whole, because npos + 1 wraps round to 0.
    for (const String& p : ResourceLoader::list_dir("resource/items_data", true))
        item_ids.insert(p.substr(p.find_last_of('/') + 1));
    // Starts below zero so that the first event may come at time 0. The comparison is strict:
    // times 0, 60, 60 fail at the third event, since 60 is not greater than 60.
    double previous = -1;
    for (const Variant& path : queue) {
        SCOPED_TRACE(path.to_string());
        Ref<TimeEventData> event = ResourceLoader::load_as<TimeEventData>(path.to_string());
        // Has to stop the test, since the lines below read through the reference.
        ASSERT_TRUE(event.is_valid());
        EXPECT_GT(event->event_time, previous);
        previous = event->event_time;
        EXPECT_TRUE(translated(tables, event->event_message)) << event->event_message;
        ASSERT_FALSE(event->pick_groups().empty());
        // pick_groups() gives keys into event_result, and the value under each is a dictionary
        // whose own keys are the item ids.
        for (const Variant& key : event->pick_groups())
            for (const auto& [name, entry] : event->event_result.get(key).as_dict()) {
                const String id = name.to_string();
                // These three keys stand beside the item ids in a group and have no item record,
                // so they are not looked up.
                if (id == "pick_amount" || id == "total_amount" || id == "nothing") continue;
                EXPECT_TRUE(item_ids.count(id)) << id;
            }
    }
}

TEST(GiftContent, EveryTriedAchievementIsIndexedWithItsRecord) {
    ContentScope scope;
    const TranslationTables tables = read_translation_tables(String(LIFESIM_CONTENT_DIR) + "/translations");
    const Dictionary index = FileUtils::read_json("resource/achievement/init_achievement.json").as_dict();
    // The names are listed by hand because the loop over the index below sees only what is there
    // and could not notice one that is absent.
    for (const char* key :
         {"LOADED_IN_THEIR_NECK_OF_THE_WOODS", "OUTSTANDING_GRADUATE", "WATCHMAN", "BUY_THE_MANOR", "THE_NEW_KING"})
        EXPECT_TRUE(index.has(key)) << key;
    for (const auto& [api_name, entry] : index) {
        SCOPED_TRACE(api_name.to_string());
        // Each shipped entry has to carry -1 here; an entry without the number is judged by
        // whatever an absent value converts to.
        EXPECT_EQ(entry.as_dict().get("achieve_time").to_int(), -1);
        Ref<AchievementData> data = ResourceLoader::load_as<AchievementData>(entry.as_dict().get("res").to_string());
        ASSERT_TRUE(data.is_valid());
        // The index key and the name inside the record must agree, so renaming an achievement
        // means changing both.
        EXPECT_EQ(data->api_name, api_name.to_string());
        EXPECT_TRUE(translated(tables, data->a_name)) << data->a_name;
        EXPECT_TRUE(translated(tables, data->description)) << data->description;
    }
}
