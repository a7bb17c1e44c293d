// How many attempts one fishing session offers: a weighted table chosen by the bait carried,
// shifted toward more or fewer attempts by buffs and the job, plus bonus attempts from buffs,
// the job and inspiration. Made afresh for every visit to the water.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/variant.h"

class FishingChanceCalculator {
public:
    enum BaitTier { NONE = 0, LOW = 1, MEDIUM = 2, HIGH = 3 };
    // Attempt count -> whole-number weight, in table order.
    using Table = std::vector<std::pair<int64_t, int64_t>>;

    static constexpr int64_t INSPIRE_BONUS_ATTEMPTS = 2;

    FishingChanceCalculator();

    // The modifier context with every key at its start value.
    static Dictionary default_modifiers();
    // One roll of the attempt count for the tier (clamped to 0..3); keys missing from modifiers
    // take their start values.
    int64_t get_fishing_attempts(int64_t bait_tier, const Dictionary& modifiers = Dictionary()) const;
    // The modifier context from the active buffs, the job's perks and inspiration (which shows
    // its toast on every call).
    Dictionary collect_modifiers() const;
    Table get_chances_for_tier(int64_t bait_tier) const;
    void set_chances_for_tier(int64_t bait_tier, const Table& table);
    // The table with its counts ascending and every weight moved by up to 20 toward more
    // (shift > 0) or fewer attempts, none below 1; a table of one entry or none is unchanged.
    static Table _apply_weight_shift(const Table& table, double shift);
    // Rolls every tier that many times without modifiers and prints how often each count came.
    static void test_distribution(int64_t iterations = 1000);
    static String tier_name(int64_t bait_tier);

private:
    Table base_chances_[4];
};
