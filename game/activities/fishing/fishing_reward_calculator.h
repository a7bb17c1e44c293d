// Draws the fish of a water by rarity and builds what a session keeps: the attempt count of a
// session, one catch record per fish, the candidate list of an automatic session. A child of
// the fishing manager; it draws from the manager's own fish list.
//
// A catch record is {"fish_id", "fish_name", "size" (cm), "value", "rarity", "timestamp" (ms
// since program start)}.
#pragma once

#include <memory>

#include "engine/scene/node.h"
#include "game/activities/fishing/fish_data.h"
#include "game/activities/fishing/fishing_chance_calculator.h"
#include "game/items/item_slot.h"

class FishingRewardCalculator : public Node {
    OBJ_CLASS(FishingRewardCalculator, Node)

public:
    // Pick weight per rarity; any other value weighs 1.
    static constexpr double RARITY_WEIGHTS[] = {70.0, 50.0, 20.0, 10.0};
    static double rarity_weight(int64_t rarity);

    // The fish list drawn from (the caller's list itself: shared storage).
    Array fish_database;
    // Null: every session offers 2 attempts.
    std::shared_ptr<FishingChanceCalculator> chance_calculator;

    void set_fish_database(const Array& fish);
    // The attempts of a session: one roll with the modifiers collected now.
    int64_t _calculate_attempt_count() const;
    // One rarity-weighted draw; null (with an error line) for an empty list.
    Ref<FishData> generate_random_fish() const;
    // A size uniform in the fish's size range.
    static double random_size(const Ref<FishData>& fish);
    static Dictionary make_catch_record(const Ref<FishData>& fish, double size, int64_t timestamp);
    // The candidates of an automatic session: a fresh attempt roll, one drawn fish each; entry i
    // is stamped start_timestamp + i. The duration plays no part.
    Array calculate_auto_rewards(double duration, int64_t start_timestamp) const;
    // One of the fish as an inventory slot; the size is ignored.
    static Ref<ItemSlot> convert_to_item_data(const Ref<FishData>& fish, double size);

    static void bind_members(ClassBinder& b);
};
