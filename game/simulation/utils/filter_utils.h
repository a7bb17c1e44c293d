// Threshold look-up: which band of a table of thresholds a value falls in (job levels,
// relationship labels, employee attitudes).
#pragma once

#include "engine/core/variant.h"

class FilterUtils {
public:
    FilterUtils() = delete;

    // The key with the largest threshold not above current_value (the later key among equal
    // thresholds); default_key when every threshold is above it or more than 999999 below it;
    // nil for an empty dictionary.
    static Variant get_floor_key(const Dictionary& dict, double current_value, const Variant& default_key = "");
};
