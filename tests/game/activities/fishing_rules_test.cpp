/*
 * Checks the rules behind a session: how many attempts it offers, which fish are drawn, when bites
 * come and which records are accepted. Bait, buffs and job perks are collected into a dictionary
 * of modifiers, which picks and shifts a weight table; the count rolled from it is what a bite
 * schedule is built for. Rolls share one global random source, so tests seed it before drawing and
 * compare either whole sequences or shares within a tolerance.
 */
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/scene/resource_loader.h"
#include "game/activities/fishing/fishing_chance_calculator.h"
#include "game/activities/fishing/fishing_reward_calculator.h"
#include "game/items/buff_modules/fishing_module.h"
#include "game/items/item_db.h"

#include "tests/game/activities/fishing_world.h"

namespace {

using Table = FishingChanceCalculator::Table;

// The change runs evenly from one end of the table to the other, and no weight falls below 1. With
// shift 0.3 the amount is 0.3 * 20 = 6: the highest count goes from 10 to 16, the two middle ones
// move by a third of that, 45 to 43 and 45 to 47, and the lowest would drop below zero and is held
// at 1.
TEST(FishingChances, AShiftMovesUpToTwentyWeightAndKeepsEveryCountPossible) {
    const FishingChanceCalculator calc;
    struct Row {
        int64_t tier;
        double shift;
        Table expected;
    } rows[] = {
        {FishingChanceCalculator::NONE, 1.0, {{0, 1}, {1, 38}, {2, 52}, {3, 30}}},
        {FishingChanceCalculator::NONE, 0.3, {{0, 1}, {1, 43}, {2, 47}, {3, 16}}},
        {FishingChanceCalculator::NONE, -0.5, {{0, 10}, {1, 48}, {2, 42}, {3, 1}}},
        {FishingChanceCalculator::LOW, 1.0, {{2, 1}, {3, 33}, {4, 47}, {5, 30}}},
        {FishingChanceCalculator::LOW, 0.3, {{2, 4}, {3, 38}, {4, 42}, {5, 16}}},
        {FishingChanceCalculator::LOW, -1.0, {{2, 30}, {3, 47}, {4, 33}, {5, 1}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.tier << " " << r.shift);
        EXPECT_EQ(FishingChanceCalculator::_apply_weight_shift(calc.get_chances_for_tier(r.tier), r.shift), r.expected);
    }
    // Out-of-range shifts and tiers are held; one entry is left alone.
    EXPECT_EQ(FishingChanceCalculator::_apply_weight_shift(calc.get_chances_for_tier(9), 5.0),
              FishingChanceCalculator::_apply_weight_shift(calc.get_chances_for_tier(3), 1.0));
    // The weight stays 0 here, so the minimum of 1 is not applied to a table with a single entry.
    EXPECT_EQ(FishingChanceCalculator::_apply_weight_shift({{4, 0}}, 1.0), (Table{{4, 0}}));
}

TEST(FishingChances, TheTwoShiftsAddUpToAtMostOneAndTheSumIsClamped) {
    const FishingChanceCalculator calc;
    // Seeds anew on each call, so two equal lists mean that both sets of modifiers led to the same
    // weights. Here 0.8 + 0.6 = 1.4 is held at 1.0.
    auto rolls = [&](const Dictionary& mods) {
        Random::seed(5);
        std::vector<int64_t> out;
        for (int i = 0; i < 200; ++i) out.push_back(calc.get_fishing_attempts(FishingChanceCalculator::NONE, mods));
        return out;
    };
    EXPECT_EQ(rolls({{"weight_shift", 0.8}, {"bite_chance_increase", 0.6}}), rolls({{"weight_shift", 1.0}}));
    Random::seed(1);
    // The final count is kept between 0 and 99, whatever the bonus.
    EXPECT_EQ(calc.get_fishing_attempts(FishingChanceCalculator::HIGH, {{"bonus_attempts", -50}}), 0);
    EXPECT_EQ(calc.get_fishing_attempts(FishingChanceCalculator::HIGH, {{"bonus_attempts", 500}}), 99);
    // A fractional bonus is cut toward zero.
    FishingChanceCalculator fixed;
    fixed.set_chances_for_tier(0, {{3, 1}});
    EXPECT_EQ(fixed.get_fishing_attempts(0, {{"bonus_attempts", 1.9}}), 4);
    fixed.set_chances_for_tier(0, {{2, 0}, {5, 0}});
    EXPECT_EQ(fixed.get_fishing_attempts(0), 2);  // weights summing to 0: the first count
}

TEST(FishingChances, WithoutBaitOrShiftThereIsNeverNoAttemptButAnyShiftAllowsIt) {
    const FishingChanceCalculator calc;
    Random::seed(7);
    std::map<int64_t, int> seen, shifted;
    for (int i = 0; i < 4000; ++i) ++seen[calc.get_fishing_attempts(FishingChanceCalculator::NONE)];
    // Uses count, because the index operator would insert the missing key.
    EXPECT_EQ(seen.count(0), 0u);
    EXPECT_NEAR(seen[1] / 4000.0, 0.45, 0.04);
    EXPECT_NEAR(seen[3] / 4000.0, 0.10, 0.03);
    // A shift of -0.01 moves just 0.2 weight, which rounds away, but shifting at all lifts the
    // weight of zero attempts to 1. That is about 1 in 101, or some 40 of the 4000 rolls.
    for (int i = 0; i < 4000; ++i) ++shifted[calc.get_fishing_attempts(FishingChanceCalculator::NONE, {{"weight_shift", -0.01}})];
    EXPECT_GT(shifted[0], 0);
}

TEST(FishingRewards, FishAreDrawnByTheWeightOfTheirRarity) {
    FishingRewardCalculator calc;
    EXPECT_TRUE(calc.generate_random_fish().is_null());  // an empty water
    Array water{FishingWorld::fish("A", FishData::COMMON), FishingWorld::fish("B", FishData::LEGENDARY)};
    calc.set_fish_database(water);
    Random::seed(3);
    int common = 0;
    for (int i = 0; i < 8000; ++i) common += calc.generate_random_fish()->fish_id == "A";
    // The weights are 70 for common and 10 for legendary, so 70 of 80 draws, or 0.875, should be
    // A.
    EXPECT_NEAR(common / 8000.0, 70.0 / 80.0, 0.015);
    // Rarities outside the known range get weight 1, so such a fish can still be drawn.
    EXPECT_DOUBLE_EQ(FishingRewardCalculator::rarity_weight(7), 1.0);
    EXPECT_DOUBLE_EQ(FishingRewardCalculator::rarity_weight(-1), 1.0);
    // Without a chance calculator a session offers two attempts.
    EXPECT_EQ(calc._calculate_attempt_count(), 2);
}

// Each attempt takes 5 s, the rest is split into equal slots, and a bite falls between 20% and 80%
// of its slot. For 4 over 300 that is (300 - 20) / 4 = 70 s a slot, so the first window is 14 to
// 56 and the second starts at 70 + 14 = 84.
TEST(FishingSchedule, BitesLeaveFiveSecondsPerAttemptFree) {
    struct Case {
        int64_t attempts;
        double duration;
        // The number of windows is also the expected number of bites. Only two attempts fit into
        // 12 s, each with a slot of (12 - 10) / 2 = 1 s. A duration of 3 s is too short for even
        // one, yet still gives one bite in a slot of 0.9 s.
        std::vector<std::pair<double, double>> windows;
    } cases[] = {
        {4, 300, {{14, 56}, {84, 126}, {154, 196}, {224, 266}}},
        {4, 12, {{0.2, 0.8}, {1.2, 1.8}}},
        {2, 3, {{0.18, 0.72}}},
        {0, 300, {}},
        {3, -1, {}},
    };
    Random::seed(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.attempts << " over " << c.duration);
        // The times are random within their windows, so one schedule would prove little.
        for (int round = 0; round < 20; ++round) {
            const std::vector<double> s = FishingManager::build_bite_schedule(c.attempts, c.duration);
            // Has to be fatal, because the loop below uses the same index for both lists.
            ASSERT_EQ(s.size(), c.windows.size());
            for (size_t i = 0; i < s.size(); ++i) {
                EXPECT_GE(s[i], c.windows[i].first - 1e-9);
                EXPECT_LE(s[i], c.windows[i].second + 1e-9);
            }
        }
    }
}

// Adds helpers that put real buffs on the player, so the modifiers are collected from the live
// buff list rather than handed in.
class FishingModifiers : public FishingWorld {
protected:
    Ref<Item> bait(const String& id) {
        Ref<Item> item = Ref<Item>::make();
        item->id = id;
        return item;
    }
    // An empty creator makes a buff that comes from no item, and a null module makes one that
    // carries nothing but its creator. Returns the entry found in the buff list, not the one
    // passed in.
    Ref<BuffInfo> buff_from(const String& creator, const Ref<FishingModule>& module, int64_t priority) {
        // Gives each buff its own id, so repeated calls add separate buffs rather than stacks of
        // one. The count runs on across tests.
        static int n = 0;
        Ref<BuffData> data = Ref<BuffData>::make();
        data->id = format("FISH_MOD_%d", ++n);
        data->duration = 600;
        data->priority = priority;
        data->on_fishing_attempts = module;
        Ref<BuffInfo> info = BuffInfo::make(data, creator.empty() ? Variant() : Variant(bait(creator)));
        buffs->add_buff(info);
        return buffs->find_buff(data->id);
    }
};

TEST_F(FishingModifiers, BaitBuffsSetTheTierInListOrderAndModulesOnlyRaiseIt) {
    FishingChanceCalculator calc;
    // The later buff (lower priority) sets the tier; a bait buff without a module still counts.
    buff_from("WP41", nullptr, 5);
    buff_from("WP39", nullptr, 1);
    EXPECT_EQ(calc.collect_modifiers().get("bait_tier").to_int(), FishingChanceCalculator::LOW);
    Ref<FishingModule> raise = Ref<FishingModule>::make();
    raise->bait_tier = FishingChanceCalculator::MEDIUM;
    raise->attempts_bonus = 1;
    raise->weight_shift = 0.7;
    // Two separate buffs with the same module: the bonuses add up to 1 + 1 = 2, the shifts to 1.4,
    // which is held at 1.0. The tier is raised to MEDIUM once, not summed.
    buff_from("", raise, 0);
    buff_from("", raise, 0);
    const Dictionary mods = calc.collect_modifiers();
    EXPECT_EQ(mods.get("bait_tier").to_int(), FishingChanceCalculator::MEDIUM);
    EXPECT_EQ(mods.get("bonus_attempts").to_int(), 2);
    EXPECT_DOUBLE_EQ(mods.get("weight_shift").to_float(), 1.0);

    // The job's perks count, their shift clamped with the rest.
    give_job_perk("increase_fishing_attempts", 3);
    // The perk's 3 joins the 2 from the buffs.
    EXPECT_EQ(calc.collect_modifiers().get("bonus_attempts").to_int(), 5);
}

TEST_F(FishingModifiers, AnInspiredPlayerWithTheBestBaitGetsSixToNineAttempts) {
    buff_from("WP41", nullptr, 0);
    player->set_is_inspired(true);
    FishingRewardCalculator rewards;
    // Needed for the modifiers to count at all, since a reward calculator without it offers a
    // fixed two attempts.
    rewards.chance_calculator = std::make_shared<FishingChanceCalculator>();
    Random::seed(9);
    const int before = toasts();
    std::set<int64_t> seen;
    for (int i = 0; i < 200; ++i) seen.insert(rewards._calculate_attempt_count());
    // The set is sorted, so its first and last entries are the lowest and highest counts seen in
    // 200 rolls.
    EXPECT_EQ(*seen.begin(), 6);
    EXPECT_EQ(*seen.rbegin(), 9);
    EXPECT_GT(toasts(), before);
    // The tier is logged on each calculation, hence at least one line per roll.
    EXPECT_GE(count_lines("bait_tier: 3"), 200);
}

TEST(FishingRecords, EveryShippedFishNamesAnItem) {
    // The content root and the resource cache are global. The cache is cleared after each switch,
    // so records loaded under one root are not served under the other.
    const String saved = Paths::content_root();
    Paths::set_content_root(LIFESIM_CONTENT_DIR);
    ResourceLoader::clear_cache();
    {
        // Created after the switch, so that it reads the shipped items. The inner block releases
        // it and the records before the old root returns.
        Ref<ItemDB> db = Ref<ItemDB>::make();
        std::set<int64_t> rarities, patterns;
        const std::vector<String> files = ResourceLoader::list_dir(FishingManager::FISH_FOLDER, false);
        EXPECT_GE(files.size(), 10u);
        for (const String& path : files) {
            SCOPED_TRACE(path);
            Ref<FishData> fish = ResourceLoader::load_as<FishData>(path);
            ASSERT_TRUE(fish.is_valid());
            ASSERT_FALSE(fish->fish_id.empty());
            Ref<Item> item = db->get_item(fish->fish_id);
            ASSERT_TRUE(item.is_valid());
            EXPECT_TRUE(item->has_tag("fish"));
            EXPECT_LE(fish->size_range.x, fish->size_range.y);
            rarities.insert(fish->rarity);
            patterns.insert(fish->qte_behavior_pattern);
        }
        // The shipped fish together have to use four rarities and three bar patterns.
        EXPECT_EQ(rarities.size(), 4u);
        EXPECT_EQ(patterns.size(), 3u);
    }
    Paths::set_content_root(saved);
    ResourceLoader::clear_cache();
}

TEST_F(FishingWorld, FishRecordsWithoutAnItemAreSkippedWithTheFileNamed) {
    root.write("resource/fishing/fish/GOOD.json", R"({"record_type": "FishData", "fish_id": "TOOL", "rarity": 1})");
    root.write("resource/fishing/fish/NOID.json", R"({"record_type": "FishData", "display_name": "x"})");
    root.write("resource/fishing/fish/GHOST.json", R"({"record_type": "FishData", "fish_id": "NOT_AN_ITEM"})");
    // A second manager, because the fixture's own one was set up before these files were written.
    // The list is checked once it has joined the scene.
    auto* water = new FishingManager();
    tree->get_current_scene()->add_child(water);
    ASSERT_EQ(water->fish_database.size(), 1u);
    EXPECT_EQ(Ref<FishData>(water->fish_database[0])->fish_id, "TOOL");
    // Searches the captured log for the file's name, so a warning that does not say which record
    // was skipped fails the test.
    auto warned = [this](const char* file) {
        return std::any_of(root.lines.begin(), root.lines.end(), [file](const String& l) { return l.find(file) != String::npos; });
    };
    EXPECT_TRUE(warned("NOID"));
    EXPECT_TRUE(warned("GHOST"));
}

}  // namespace
