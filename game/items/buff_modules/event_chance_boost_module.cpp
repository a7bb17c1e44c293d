/*
 * Rewrites "event_chance" in the context for an event whose name is listed and whose condition, if
 * set, holds on the nested "event_context". The weight is written back only when it really
 * changes.
 */
#include "game/items/buff_modules/event_chance_boost_module.h"

#include <algorithm>

#include "game/simulation/services/logger.h"
#include "game/simulation/utils/expression_utils.h"

void EventChanceBoostModule::apply_event(BuffInfo*, Dictionary ctx) {
    const String type = ctx.get("event_type", "").to_string();
    const String name = ctx.get("event_name", "").to_string();
    const double chance = ctx.get("event_chance", 0.0).to_float();
    if (event_tags_filter.empty() || !event_tags_filter.has(Variant(name))) return;
    if (!trigger_condition.empty() &&
        !ExpressionUtils::parse_condition(trigger_condition, ctx.get("event_context", Dictionary()).as_dict()))
        return;
    // Both boosts start from the incoming chance and do not add up. With chance 20, flat 5 and
    // percent 0.5 the result is 30, not 37.5; with percent 0 it is 25.
    double boosted = chance;
    if (chance_boost_flat != 0.0) boosted = chance + chance_boost_flat;
    if (chance_boost_percent != 0.0) boosted = chance * (1.0 + chance_boost_percent);
    // A large negative boost stops at zero, so the weight never turns negative.
    boosted = std::max(0.0, boosted);
    if (boosted == chance) return;
    ctx["event_chance"] = boosted;
    Logger::info("EventChanceBoostModule: [%s]%s 几率 %.1f -> %.1f", type, name, chance, boosted);
}

void EventChanceBoostModule::bind_members(ClassBinder& b) {
    b.property("event_tags_filter", &EventChanceBoostModule::event_tags_filter);
    b.property("chance_boost_flat", &EventChanceBoostModule::chance_boost_flat);
    b.property("chance_boost_percent", &EventChanceBoostModule::chance_boost_percent);
    b.property("trigger_condition", &EventChanceBoostModule::trigger_condition);
}

REGISTER_CLASS(EventChanceBoostModule);
