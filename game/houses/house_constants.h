// The price ranges a player store may sell at, by the class of the house the player lives in
// (a house item's sub-category) and the store's type.
#pragma once

#include <cstdint>
#include <limits>

#include "engine/core/variant.h"

class HouseConstants {
public:
    HouseConstants() = delete;

    // The upper bound of a range without limit.
    static constexpr int64_t NO_LIMIT = std::numeric_limits<int64_t>::max();

    // An inclusive price range.
    struct PriceRange {
        int64_t lowest;
        int64_t highest;
    };

    // House class -> store type -> [lowest, highest] (highest NO_LIMIT where unlimited), as
    // Arrays of two ints; a fresh copy each call.
    static Dictionary HOUSE_PRICE_THRESHOLDS();
    // The ranges of one house class; empty for a class the table lacks.
    static Dictionary price_ranges_of(const String& house_class);
};
