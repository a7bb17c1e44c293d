/*
 * Supplies the rental market's default lengths, sorted lengths and cycle length, and exposes its
 * three settings as properties.
 */
#include "game/houses/rental/house_rental_config.h"

#include <algorithm>
#include <vector>

#include "game/simulation/utils/time_format_utils.h"

REGISTER_CLASS(HouseRentalConfig);

Array HouseRentalConfig::DEFAULT_DURATION_OPTIONS() { return Array{int64_t(5), int64_t(10), int64_t(15)}; }

// Converts each entry to an integer before sorting, so {15, 5, 10} comes back as 5, 10, 15.
// Duplicates stay and the stored setting keeps its order.
Array HouseRentalConfig::get_duration_options() const {
    std::vector<int64_t> days;
    for (const Variant& d : duration_options) days.push_back(d.to_int());
    std::sort(days.begin(), days.end());
    Array sorted;
    for (int64_t d : days) sorted.push_back(d);
    return sorted;
}

double HouseRentalConfig::get_refresh_cycle_seconds() const {
    // With the default 5 days and 360 units a day this gives 1800.
    return double(refresh_days) * TimeFormatUtils::sec_per_day;
}

void HouseRentalConfig::bind_members(ClassBinder& b) {
    b.property("refresh_days", &HouseRentalConfig::refresh_days);
    b.property("duration_options", &HouseRentalConfig::duration_options);
    b.property("price_volatility", &HouseRentalConfig::price_volatility);
    b.method("get_duration_options", &HouseRentalConfig::get_duration_options);
    b.method("get_refresh_cycle_seconds", &HouseRentalConfig::get_refresh_cycle_seconds);
}
