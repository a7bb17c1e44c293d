/*
 * Makes random picks from lists and weighted draws from dictionaries. The two dictionary draws
 * differ only in which entries they gather; weighted_pick then does the draw for both. The
 * candidates are pointers into the caller's dictionary, which must not change until the pick
 * returns.
 */
#include "game/simulation/utils/random_utils.h"

#include "engine/core/random.h"
#include "game/simulation/utils/expression_utils.h"

namespace {
// An entry without a "chance" weighs 0 and cannot win, since the draw needs a value strictly below
// the weight.
double chance_of(const Variant& entry) { return entry.as_dict().get("chance", 0).to_float(); }
}  // namespace

Array RandomUtils::random_pick(const Array& list, int64_t count) {
    // The shuffle works in place, so it runs on a copy to keep the caller's order.
    Array copy = list.duplicate();
    Random::shuffle(copy.raw());
    // A negative count would become a huge size_t below and return the whole list instead of none.
    if (count < 0) count = 0;
    if (size_t(count) < copy.size()) copy.resize(size_t(count));
    return copy;
}

Variant RandomUtils::weighted_pick(const std::vector<const Dictionary::Entry*>& candidates) {
    double total = 0.0;
    for (const Dictionary::Entry* e : candidates) total += chance_of(e->second);
    double f = Random::randf_range(0.0, total);
    for (const Dictionary::Entry* e : candidates) {
        const double chance = chance_of(e->second);
        // With chances 1, 3, 2 the total is 6; a draw of 2.5 is not below 1, drops to 1.5, and is
        // below 3, so the second entry wins.
        if (f < chance) return e->first;
        f -= chance;
    }
    return Variant();
}

Variant RandomUtils::random_pick1_fromdict2(const Dictionary& dict, const Dictionary& context) {
    std::vector<const Dictionary::Entry*> candidates;
    for (const Dictionary::Entry& e : dict.entries()) {
        const Dictionary entry = e.second.as_dict();
        const Variant* condition = entry.getptr("condition");
        // A text is passed as the record holds it, so its parse is found by its address.
        if (!condition || ExpressionUtils::parse_condition(
                              condition->is_string() ? condition->as_string() : condition->to_string(), context))
            candidates.push_back(&e);
    }
    return weighted_pick(candidates);
}

Variant RandomUtils::random_pick1_fromdict_withchance(const Dictionary& dict) {
    std::vector<const Dictionary::Entry*> candidates;
    for (const Dictionary::Entry& e : dict.entries()) candidates.push_back(&e);
    return weighted_pick(candidates);
}

int64_t RandomUtils::get_counter(int64_t array_size) {
    // Moves on even for a size below 1. From 0, calls with size 3 give 1, 2, 0.
    counter += 1;
    if (array_size < 1) return 0;
    return counter % array_size;
}

Variant RandomUtils::pick_one(const Array& list) {
    if (list.empty()) return Variant();
    return list[size_t(Random::randi_range(0, int64_t(list.size()) - 1))];
}
