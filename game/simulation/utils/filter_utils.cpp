/*
 * Finds the band of a value in one pass by keeping the smallest distance to a threshold not above
 * it, so entries need no sorting.
 */
#include "game/simulation/utils/filter_utils.h"

Variant FilterUtils::get_floor_key(const Dictionary& dict, double current_value, const Variant& default_key) {
    if (dict.empty()) return Variant();
    double best = 999999.0;
    Variant result = default_key;
    for (const auto& [key, threshold] : dict) {
        const double diff = current_value - threshold.to_float();
        // For thresholds 0, 10, 20 and a value of 15 the distances are 15, 5 and -5, so the key of
        // 10 wins.
        if (diff >= 0.0 && diff <= best) {
            best = diff;
            result = key;
        }
    }
    return result;
}
