/*
 * Rolls what a fishing session yields. The number of attempts comes from the chance calculator,
 * and each attempt draws a fish from the database by rarity weight and then a size from that
 * fish's range. The automatic mode bundles these steps into a list of catch records.
 */
#include "game/activities/fishing/fishing_reward_calculator.h"

#include <algorithm>

#include "engine/core/random.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(FishingRewardCalculator);

double FishingRewardCalculator::rarity_weight(int64_t rarity) {
    // A rarity outside 0 to 3 weighs 1.0 and never indexes the table.
    return rarity >= 0 && rarity < 4 ? RARITY_WEIGHTS[rarity] : 1.0;
}

void FishingRewardCalculator::set_fish_database(const Array& fish) { fish_database = fish; }

int64_t FishingRewardCalculator::_calculate_attempt_count() const {
    if (!chance_calculator) {
        Logger::debug("[FishingRewardCalculator] 警告: chance_calculator 未初始化，使用默认值");
        return 2;
    }
    // Collecting may show the inspiration toast, so call this once per session and keep the
    // result.
    const Dictionary modifiers = chance_calculator->collect_modifiers();
    const int64_t tier = modifiers.get("bait_tier", int64_t(FishingChanceCalculator::NONE)).to_int();
    Logger::info("bait_tier: %d", tier);
    return chance_calculator->get_fishing_attempts(tier, modifiers);
}

Ref<FishData> FishingRewardCalculator::generate_random_fish() const {
    std::vector<Ref<FishData>> fish;
    // Entries that are not valid fish are dropped first, so they take no share of the draw.
    for (const Variant& v : fish_database)
        if (Ref<FishData> f(v); f.is_valid()) fish.push_back(f);
    if (fish.empty()) {
        Logger::error("鱼类数据库为空");
        return Ref<FishData>();
    }
    double total = 0.0;
    for (const Ref<FishData>& f : fish) total += rarity_weight(f->rarity);
    const double v = Random::randf() * total;
    double running = 0.0;
    for (const Ref<FishData>& f : fish) {
        running += rarity_weight(f->rarity);
        // With weights of, say, 3 and 1 the total is 4: a draw of 2.5 picks the first fish and 3.5
        // the second.
        if (running >= v) return f;
    }
    return fish.back();
}

double FishingRewardCalculator::random_size(const Ref<FishData>& fish) {
    if (fish.is_null()) return 0.0;
    return Random::randf_range(fish->size_range.x, fish->size_range.y);
}

// The fish must not be null, as it is read without a check. The value is the base value, whatever
// the size.
Dictionary FishingRewardCalculator::make_catch_record(const Ref<FishData>& fish, double size, int64_t timestamp) {
    return Dictionary{{"fish_id", fish->fish_id},     {"fish_name", fish->display_name}, {"size", size},
                      {"value", fish->base_value},    {"rarity", fish->rarity},          {"timestamp", timestamp}};
}

Array FishingRewardCalculator::calculate_auto_rewards(double, int64_t start_timestamp) const {
    const int64_t n = _calculate_attempt_count();
    Array rewards;
    for (int64_t i = 0; i < n; ++i) {
        Ref<FishData> fish = generate_random_fish();
        if (fish.is_null()) continue;
        // Adding i gives each record of the session its own timestamp: three catches from 1000 get
        // 1000, 1001 and 1002.
        rewards.push_back(make_catch_record(fish, random_size(fish), start_timestamp + i));
    }
    Logger::debug("[FishingRewardCalculator] 自动钓鱼候选: %d 条", rewards.size());
    return rewards;
}

Ref<ItemSlot> FishingRewardCalculator::convert_to_item_data(const Ref<FishData>& fish, double) {
    if (fish.is_null()) return Ref<ItemSlot>();
    // One fish becomes one item under its fish_id; the size is not carried over.
    return Ref<ItemSlot>(new ItemSlot(fish->fish_id, 1));
}

void FishingRewardCalculator::bind_members(ClassBinder& b) {
    b.method("_calculate_attempt_count", &FishingRewardCalculator::_calculate_attempt_count);
    b.method("generate_random_fish", &FishingRewardCalculator::generate_random_fish);
}
