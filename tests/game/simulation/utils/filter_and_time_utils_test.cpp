/*
 * Checks a threshold lookup in a dictionary and the conversion of a running count of seconds into
 * day, hour and countdown text. The cases gather around boundaries, such as a value equal to a
 * threshold or the moment a day of 360 seconds ends. The loops print the input of a failing row.
 */
#include <gtest/gtest.h>

#include "game/simulation/utils/filter_utils.h"
#include "game/simulation/utils/time_format_utils.h"

TEST(FilterUtils, FloorKeyPicksLargestThresholdNotAboveValue) {
    // Each key maps to its threshold. 5 lies below the lowest one and gets the default, while
    // 29.99 must not be rounded up to 30.
    const Dictionary levels{{"level2", 10}, {"level3", 30}};
    const struct {
        double value;
        const char* expected;
    } cases[] = {{5, "level1"}, {10, "level2"}, {29, "level2"}, {29.99, "level2"}, {30, "level3"}, {500, "level3"}};
    for (const auto& c : cases)
        EXPECT_EQ(FilterUtils::get_floor_key(levels, c.value, "level1"), Variant(c.expected)) << c.value;
}

TEST(FilterUtils, FloorKeyTiesEmptyTableAndFarValues) {
    // Among equal thresholds the later key wins.
    EXPECT_EQ(FilterUtils::get_floor_key(Dictionary{{"a", 0}, {"b", 5}, {"c", 5}}, 7), Variant("c"));
    // More than 999999 above the only threshold falls back to the default.
    EXPECT_EQ(FilterUtils::get_floor_key(Dictionary{{"a", 0}}, 1000000, "Nah"), Variant("Nah"));
    EXPECT_EQ(FilterUtils::get_floor_key(Dictionary{{"a", 0}}, 999999, "Nah"), Variant("a"));
    // An empty table gives no key at all, not the default.
    EXPECT_TRUE(FilterUtils::get_floor_key(Dictionary{}, 3, "level1").is_nil());
    // Keys need not be texts; float thresholds work as ints do.
    EXPECT_EQ(FilterUtils::get_floor_key(Dictionary{{1, 0.5}, {2, 1.5}}, 1.0, 0), Variant(1));
}

TEST(TimeFormatUtils, DayHourAndCountdown) {
    const struct {
        double t;
        int64_t day;
    } days[] = {{0, 0}, {0.5, 1}, {360, 1}, {360.5, 2}, {720, 2}};
    // Days round up: 0.5 / 360 gives 1 and 360.5 / 360 gives 2, while an exact multiple belongs to
    // the day it closes.
    for (const auto& c : days) EXPECT_EQ(TimeFormatUtils::get_days_from_sec(c.t), c.day) << c.t;

    // 375 is 15 seconds into the second day, and 15 * 24 / 360 is 1 hour.
    EXPECT_DOUBLE_EQ(TimeFormatUtils::get_hour_of_day(375), 1.0);
    EXPECT_DOUBLE_EQ(TimeFormatUtils::get_hour_of_day(359.999), 359.999 * 24 / 360);
    // The hour has already wrapped here, although the day count above still gives day 1 for 360.
    EXPECT_DOUBLE_EQ(TimeFormatUtils::get_hour_of_day(360), 0.0);
    EXPECT_DOUBLE_EQ(TimeFormatUtils::get_sec_of_day(725.5), 5.5);
    EXPECT_DOUBLE_EQ(TimeFormatUtils::get_sec_of_day_percent(540), 0.5);

    EXPECT_EQ(TimeFormatUtils::convert_to_countdown(754), "00:12:34");
    // The fraction is cut off, not rounded to a full minute.
    EXPECT_EQ(TimeFormatUtils::convert_to_countdown(59.9), "00:00:59");
    EXPECT_EQ(TimeFormatUtils::convert_to_countdown(0), "00:00:00");
    // Hours do not wrap at 24.
    EXPECT_EQ(TimeFormatUtils::convert_to_countdown(3600 * 27 + 61), "27:01:01");
}
