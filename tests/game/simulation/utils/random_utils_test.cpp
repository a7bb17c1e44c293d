/*
 * Checks weighted picks from dictionaries, a shuffled selection from a list and a counter kept in
 * a static member. The tests that draw seed Random first and then repeat the draw many times,
 * since a single draw could give the expected value by luck.
 */
#include "game/simulation/utils/random_utils.h"

#include <algorithm>
#include <gtest/gtest.h>

#include "engine/core/random.h"

TEST(RandomUtils, ConditionalPickSkipsFailingEntries) {
    const Dictionary group{
        {"WP1", Dictionary{{"amount", 1}, {"chance", 60}}},
        {"WP2", Dictionary{{"amount", 1}, {"chance", 40}, {"condition", "hunger < 30"}}},
    };
    Random::seed(7);
    // Hunger 50 fails WP2's condition. WP1 would win 60 of 100 draws even if WP2 took part, so
    // only many rounds show that it is skipped.
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(RandomUtils::random_pick1_fromdict2(group, Dictionary{{"hunger", 50}}), Variant("WP1"));
    // With the condition holding, both entries are drawn in proportion to their chances.
    int wp1 = 0;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i)
        if (RandomUtils::random_pick1_fromdict2(group, Dictionary{{"hunger", 10}}) == Variant("WP1")) ++wp1;
    // The share is 60 / (60 + 40) = 0.6. Over 4000 draws its standard deviation is about 0.008, so
    // the tolerance is almost four deviations wide.
    EXPECT_NEAR(double(wp1) / draws, 0.6, 0.03);
}

TEST(RandomUtils, PicksNothingFromEmptyOrZeroTables) {
    Random::seed(1);
    // With every chance at 0 the total is 0, and neither entry may be picked as a fallback.
    const Dictionary zero{{"a", Dictionary{{"chance", 0}}}, {"b", Dictionary{{"chance", 0}}}};
    const Dictionary all_false{{"a", Dictionary{{"chance", 5}, {"condition", "false"}}}};
    for (int i = 0; i < 50; ++i) {
        EXPECT_TRUE(RandomUtils::random_pick1_fromdict2(zero, Dictionary()).is_nil());
        EXPECT_TRUE(RandomUtils::random_pick1_fromdict2(all_false, Dictionary()).is_nil());
        EXPECT_TRUE(RandomUtils::random_pick1_fromdict_withchance(Dictionary()).is_nil());
        EXPECT_TRUE(RandomUtils::random_pick1_fromdict_withchance(zero).is_nil());
    }
    // Without conditions every entry takes part; a broken condition counts as false only in the
    // conditional pick.
    const Dictionary one{{"x", Dictionary{{"chance", 1}, {"condition", "no_such_name > 1"}}}};
    EXPECT_TRUE(RandomUtils::random_pick1_fromdict2(one, Dictionary()).is_nil());
    EXPECT_EQ(RandomUtils::random_pick1_fromdict_withchance(one), Variant("x"));
}

TEST(RandomUtils, RandomPickIsAShuffledCut) {
    Random::seed(3);
    const Array list{1, 2, 3};
    bool saw_other_order = false;
    for (int i = 0; i < 50; ++i) {
        // Asking for five of three gives all three, so the count is capped at the size of the
        // list.
        Array all = RandomUtils::random_pick(list, 5);
        ASSERT_EQ(all.size(), 3u);
        // The comparison depends on order, and one differing round is enough to set the flag for
        // good.
        saw_other_order |= all != list;
        // Sorting removes the shuffle, so the comparison below shows that no element was lost or
        // doubled.
        std::vector<Variant> sorted = all.raw();
        std::sort(sorted.begin(), sorted.end(),
                  [](const Variant& a, const Variant& b) { return a.to_int() < b.to_int(); });
        Array sorted_array;
        for (const Variant& v : sorted) sorted_array.push_back(v);
        EXPECT_EQ(sorted_array, list);
    }
    EXPECT_TRUE(saw_other_order);
    EXPECT_EQ(list, (Array{1, 2, 3}));  // the input is left alone
    EXPECT_EQ(RandomUtils::random_pick(list, 2).size(), 2u);
    EXPECT_TRUE(RandomUtils::random_pick(Array(), 3).empty());
}

TEST(RandomUtils, CounterIsSharedAndWraps) {
    // The counter outlives a single test, so the start value has to be set for the numbers below
    // to hold.
    RandomUtils::counter = 0;
    EXPECT_EQ(RandomUtils::get_counter(3), 1);
    EXPECT_EQ(RandomUtils::get_counter(3), 2);
    EXPECT_EQ(RandomUtils::get_counter(3), 0);
    EXPECT_EQ(RandomUtils::get_counter(3), 1);
    EXPECT_EQ(RandomUtils::get_counter(0), 0);  // no division by zero
    // The call with 0 advanced the counter as well. Only the returned value is reduced, as in 3 %
    // 3 = 0, while the counter itself keeps growing.
    EXPECT_EQ(RandomUtils::counter, 5);
}
