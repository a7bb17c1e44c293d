/*
 * Scales the time of travel events by a single percent rate once the record's kind has passed the
 * filter. A path without a travel record, a kind outside the filter or a zero rate hands base_time
 * back unchanged.
 */
#include "game/items/buff_modules/travel_time_boost_module.h"

#include <algorithm>

#include "game/careers/travel_data.h"
#include "game/items/buff_info.h"
#include "game/items/buff_modules/module_records.h"
#include "game/simulation/services/logger.h"

double TravelTimeBoostModule::apply_time_modifier(BuffInfo*, const String&, const String& res_path, double base_time) {
    Ref<TravelData> travel = module_record<TravelData>(res_path);
    if (travel.is_null()) return base_time;
    if (!travel_type_filter.empty() && !travel_type_filter.has(Variant(travel->type))) return base_time;
    if (global_time_rate == 0.0) return base_time;
    // A rate of 25 turns 8 into 6 and a rate of -50 turns 8 into 12; at 100 or more the product
    // would be zero or negative, so the floor gives 1.
    const double h = std::max(1.0, base_time * (1.0 - global_time_rate / 100.0));
    Logger::debug("TravelTimeBoostModule: %s 旅行时长 %s -> %s", travel->travel_name, base_time, h);
    return h;
}

void TravelTimeBoostModule::bind_members(ClassBinder& b) {
    b.property("global_time_rate", &TravelTimeBoostModule::global_time_rate);
    b.property("travel_type_filter", &TravelTimeBoostModule::travel_type_filter);
    b.method("apply_time_modifier", &TravelTimeBoostModule::apply_time_modifier);
}

REGISTER_CLASS(TravelTimeBoostModule);
