/*
 * Drives the achievement service through the GiftWorld fixture with a small index written to a
 * temporary content root. An unlock replaces the locked time -1 in the progress and shows one
 * message box; later attempts return false and change nothing. Two tests save to slot 2, rebuild
 * the world and load, to show that the progress then comes from the save.
 */
#include "gift_world.h"

namespace {

// ROSES points to a resource this function does not write, so the index also holds an entry
// without its data; it must stay in the progress as locked.
void write_index(ItemContentRoot& root) {
    root.write("resource/achievement/achi_castle.json",
               R"({"record_type": "AchievementData", "aid": "1", "api_name": "CASTLE", "a_name": "ACHI_A"})");
    root.write("resource/achievement/init_achievement.json",
               R"({"CASTLE": {"achieve_time": -1, "res": "resource/achievement/achi_castle"},
                   "ROSES": {"achieve_time": -1, "res": "resource/achievement/nowhere"}})");
}

}  // namespace

TEST_F(GiftWorld, AchievementUnlocksOnceWithItsMessage) {
    write_index(root);
    EXPECT_FALSE(achievements->checkdo_achievement("UNKNOWN"));
    EXPECT_TRUE(boxes().empty());

    EXPECT_TRUE(achievements->call("checkdo_achievement", Array{"CASTLE"}).to_bool());  // callers go by name
    const double at = achievements->achievement_progress.get("CASTLE").as_dict().get("achieve_time").to_float();
    // Far above -1, so a time was really stored; the second attempt below must leave it as it is.
    EXPECT_GT(at, 1.7e9);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0]->get("confirm_text").to_string(), "成就 城堡");

    EXPECT_FALSE(achievements->checkdo_achievement("CASTLE"));
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_EQ(achievements->achievement_progress.get("CASTLE").as_dict().get("achieve_time").to_float(), at);
    EXPECT_EQ(achievements->achievement_progress.get("ROSES").as_dict().get("achieve_time").to_int(), -1);
    EXPECT_EQ(GameSystem::get()->achievement_system.get(), achievements);
}

TEST_F(GiftWorld, AchievementProgressIsExactlyTheSavedOne) {
    write_index(root);
    SavingManager* saving = SavingManager::get();
    saving->set_slot("2");
    saving->load_game();
    step(2);
    ASSERT_TRUE(achievements->checkdo_achievement("CASTLE"));
    // A deep copy, because the entries are dictionaries themselves and must not follow later
    // changes.
    const Variant unlocked = achievements->achievement_progress.duplicate(true);
    saving->save_game();
    step();
    // The file must be complete before the world is rebuilt and loads it.
    saving->flush_pending_writes();

    // The index changes after the save: ROSES goes and NEWER comes. The loaded progress must equal
    // the saved one, so NEWER is not merged in and cannot be unlocked.
    root.write("resource/achievement/init_achievement.json",
               R"({"CASTLE": {"achieve_time": -1, "res": "resource/achievement/achi_castle"},
                   "NEWER": {"achieve_time": -1, "res": "resource/achievement/achi_castle"}})");
    build_world();
    saving->load_game();
    for (int i = 0; i < 10 && saving->is_loading(); ++i) step();
    EXPECT_EQ(Variant(achievements->achievement_progress), unlocked);
    EXPECT_FALSE(achievements->checkdo_achievement("CASTLE"));
    EXPECT_FALSE(achievements->checkdo_achievement("NEWER"));
}

TEST_F(GiftWorld, AnAchievementLockedInTheLoadedSaveUnlocksOnce) {
    write_index(root);
    SavingManager* saving = SavingManager::get();
    saving->set_slot("2");
    saving->load_game();
    step(2);
    ASSERT_FALSE(achievements->is_unlocked("CASTLE"));  // the index read into the progress
    saving->save_game();
    step();
    saving->flush_pending_writes();

    build_world();
    saving->load_game();
    for (int i = 0; i < 10 && saving->is_loading(); ++i) step();
    // Boxes may already be open after the load, so only the increase is compared.
    const size_t before = boxes().size();
    EXPECT_TRUE(achievements->checkdo_achievement("CASTLE"));
    EXPECT_FALSE(achievements->checkdo_achievement("CASTLE"));
    EXPECT_EQ(boxes().size(), before + 1) << "one unlock, one message";
    EXPECT_GT(achievements->achievement_progress.get("CASTLE").as_dict().get("achieve_time").to_float(), 0);
}
