// Random picks of the game: shuffled picks from a list and weighted draws from dictionaries of
// entries with a "chance" and an optional "condition". All draws use the process-wide generator.
#pragma once

#include <cstdint>

#include "engine/core/variant.h"

class RandomUtils {
public:
    RandomUtils() = delete;

    // Shared by every caller of get_counter; never saved.
    static inline int64_t counter = 0;

    // A shuffled copy of list cut to its first count elements (all of them when count exceeds
    // the length).
    static Array random_pick(const Array& list, int64_t count);
    // One element drawn uniformly; nil for an empty list.
    static Variant pick_one(const Array& list);
    // Weighted draw over the entries whose "condition" is absent or holds for context: f from
    // [0, total], the first entry whose chance exceeds what is left of f wins. Nil when nothing
    // is picked (no candidate, a total of 0, or a draw of exactly the total).
    static Variant random_pick1_fromdict2(const Dictionary& dict, const Dictionary& context);
    // The same draw over every entry, conditions ignored.
    static Variant random_pick1_fromdict_withchance(const Dictionary& dict);
    // Adds 1 to the shared counter and returns it modulo array_size (0 for a size below 1).
    static int64_t get_counter(int64_t array_size);

private:
    static Variant weighted_pick(const std::vector<const Dictionary::Entry*>& candidates);
};
