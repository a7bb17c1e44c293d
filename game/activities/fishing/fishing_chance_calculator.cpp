/*
 * Decides how many attempts a fishing session offers. collect_modifiers gathers the bait tier,
 * weight shift and bonuses into one dictionary, first from buffs, then from the job and
 * inspiration. get_fishing_attempts takes the tier's table, shifts its weights, rolls one count,
 * and then adds the bonus and applies the limits. The tier is a separate argument: the roll does
 * not read "bait_tier" from the dictionary, so the caller must pass it on.
 */
#include "game/activities/fishing/fishing_chance_calculator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/print.h"
#include "engine/core/random.h"
#include "game/characters/current_job.h"
#include "game/characters/player.h"
#include "game/items/buff_handler.h"
#include "game/items/buff_modules/fishing_module.h"
#include "game/items/item.h"
#include "game/simulation/services/toast_manager.h"
#include "engine/core/translation.h"

namespace {

// Keeps the index inside the four tables: tier 7 uses the HIGH table and -2 the NONE table.
int64_t clamp_tier(int64_t tier) { return std::clamp<int64_t>(tier, 0, 3); }

// The bait items and the tier each sets.
int64_t bait_tier_of(const Variant& creator) {
    // A creator that is not an Item gives a null reference. The result -1, unlike NONE (0), tells
    // the caller to leave the tier alone.
    Ref<Item> item(creator);
    if (item.is_null()) return -1;
    if (item->id == "WP39") return FishingChanceCalculator::LOW;
    if (item->id == "WP40") return FishingChanceCalculator::MEDIUM;
    if (item->id == "WP41") return FishingChanceCalculator::HIGH;
    return -1;
}

}  // namespace

// Pairs of attempt count and weight, one row per tier from NONE to HIGH. Each row sums to 100, so
// the weights read as percentages. The count 0 in the first row has weight 0 and cannot be rolled
// while the table is unshifted.
FishingChanceCalculator::FishingChanceCalculator()
    : base_chances_{{{0, 0}, {1, 45}, {2, 45}, {3, 10}},
                    {{2, 10}, {3, 40}, {4, 40}, {5, 10}},
                    {{3, 10}, {4, 40}, {5, 40}, {6, 10}},
                    {{4, 10}, {5, 40}, {6, 40}, {7, 10}}} {}

Dictionary FishingChanceCalculator::default_modifiers() {
    return Dictionary{{"fishing_timeline", int64_t(FishingModule::OnCalculateAttempts)},
                      {"bait_tier", int64_t(NONE)},
                      {"bonus_attempts", int64_t(0)},
                      {"weight_shift", 0.0},
                      {"bite_chance_increase", 0.0},
                      {"min_attempts", int64_t(0)},
                      {"max_attempts", int64_t(99)}};
}

int64_t FishingChanceCalculator::get_fishing_attempts(int64_t bait_tier, const Dictionary& modifiers) const {
    const Dictionary start = default_modifiers();
    // Looks up each key on its own, so a caller may pass a dictionary holding just the keys it
    // wants to change.
    auto value = [&](const char* key) { return modifiers.has(key) ? modifiers.get(key) : start.get(key); };
    Table table = base_chances_[clamp_tier(bait_tier)];
    const double shift = std::clamp(value("weight_shift").to_float() + value("bite_chance_increase").to_float(), -1.0, 1.0);
    // Without a real shift the table is used as stored; shifting would sort it and lift zero
    // weights to 1.
    if (std::fabs(shift) > 1e-9) table = _apply_weight_shift(table, shift);

    int64_t total = 0;
    for (const auto& [count, weight] : table) total += weight;
    int64_t result = table.empty() ? 0 : table.front().first;
    // An all-zero table skips the roll, whose range would be 0 to -1, and gives its first count;
    // an empty table gives 0.
    if (total > 0) {
        const int64_t r = Random::randi_range(0, total - 1);
        int64_t running = 0;
        result = table.back().first;
        for (const auto& [count, weight] : table) {
            running += weight;
            // Picks the first entry whose running sum passes r. In the LOW table (10, 40, 40, 10),
            // r = 9 gives 2 attempts, r = 10 to 49 gives 3 and r = 50 gives 4.
            if (running > r) {
                result = count;
                break;
            }
        }
    }
    result += int64_t(value("bonus_attempts").to_float());
    // The bonus is added after the roll and still falls under these limits. The inner max keeps
    // the upper bound from dropping below the lower one, which std::clamp requires.
    return std::clamp(result, value("min_attempts").to_int(), std::max(value("min_attempts").to_int(), value("max_attempts").to_int()));
}

Dictionary FishingChanceCalculator::collect_modifiers() const {
    Dictionary ctx = default_modifiers();
    if (BuffHandler* buffs = BuffHandler::get()) {
        // Works on a copy, so a module that adds or removes buffs in apply_event does not disturb
        // this loop.
        const std::vector<Ref<BuffInfo>> snapshot = buffs->buff_list;
        for (const Ref<BuffInfo>& buff : snapshot) {
            if (buff.is_null()) continue;
            // With several baits active the last in the list sets the tier. This runs before the
            // buff's own module, which receives the context with that tier already in it.
            if (const int64_t tier = bait_tier_of(buff->creator); tier >= 0) ctx["bait_tier"] = tier;
            if (buff->buff_data.is_null()) continue;
            Ref<FishingModule> module = buff->buff_data->module(BuffSlot::on_fishing_attempts).cast<FishingModule>();
            if (module.is_valid()) module->apply_event(buff.ptr(), ctx);
        }
    }
    Player* player = Player::current();
    // Without a player the buff modifiers still count; job and inspiration are left out.
    if (!player) return ctx;
    if (CurrentJob* job = player->current_job(); job && job->current_job_data.is_valid()) {
        const Dictionary& perks = job->current_job_data->job_context;
        ctx["bonus_attempts"] = ctx.get("bonus_attempts").to_int() + perks.get("increase_fishing_attempts", 0).to_int();
        ctx["weight_shift"] =
            std::clamp(ctx.get("weight_shift").to_float() + perks.get("fishing_weight_shift", 0.0).to_float(), -1.0, 1.0);
    }
    if (player->get_is_inspired()) {
        ctx["bonus_attempts"] = ctx.get("bonus_attempts").to_int() + INSPIRE_BONUS_ATTEMPTS;
        if (ToastManager* toasts = ToastManager::get()) toasts->show_success(tr("FISHING_INSPIRAION"));
    }
    return ctx;
}

FishingChanceCalculator::Table FishingChanceCalculator::get_chances_for_tier(int64_t bait_tier) const {
    return base_chances_[clamp_tier(bait_tier)];
}

void FishingChanceCalculator::set_chances_for_tier(int64_t bait_tier, const Table& table) {
    base_chances_[clamp_tier(bait_tier)] = table;
}

FishingChanceCalculator::Table FishingChanceCalculator::_apply_weight_shift(const Table& table, double shift) {
    shift = std::clamp(shift, -1.0, 1.0);
    // Also protects the division by n - 1 below.
    if (table.size() <= 1) return table;
    Table sorted = table;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const double n = double(sorted.size());
    for (size_t i = 0; i < sorted.size(); ++i) {
        // The position p runs from -1 for the lowest count to 1 for the highest, which is why the
        // table is sorted first. The NONE table at shift 1 goes from 0, 45, 45, 10 to 1, 38, 52,
        // 30: the first would be -20 and is raised to 1. The sum is now 121, so the roll must
        // total the weights itself.
        const double p = 2.0 * double(i) / (n - 1.0) - 1.0;
        sorted[i].second = std::max<int64_t>(1, int64_t(std::round(double(sorted[i].second) + p * shift * 20.0)));
    }
    return sorted;
}

String FishingChanceCalculator::tier_name(int64_t bait_tier) {
    switch (clamp_tier(bait_tier)) {
        case LOW: return "LOW";
        case MEDIUM: return "MEDIUM";
        case HIGH: return "HIGH";
        default: return "NONE";
    }
}

void FishingChanceCalculator::test_distribution(int64_t iterations) {
    // A fresh calculator has the built-in tables, so changes made through set_chances_for_tier
    // elsewhere do not affect the printout.
    FishingChanceCalculator calc;
    print_line(format("=== 钓鱼次数概率分布测试 (%d 次) ===", iterations));
    for (int64_t tier = NONE; tier <= HIGH; ++tier) {
        Dictionary counts;
        for (int64_t i = 0; i < iterations; ++i) {
            const int64_t n = calc.get_fishing_attempts(tier);
            counts[n] = counts.get(n, int64_t(0)).to_int() + 1;
        }
        print_line(format("%s: %s", tier_name(tier), Variant(counts).to_string()));
    }
}
