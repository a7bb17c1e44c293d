/*
 * Raises "extra_event_count" in the context when the event type passes the filter and the roll
 * succeeds.
 */
#include "game/items/buff_modules/multi_event_trigger_module.h"

#include "engine/core/random.h"
#include "game/simulation/services/logger.h"

void MultiEventTriggerModule::apply_event(BuffInfo*, Dictionary ctx) {
    if (!event_type_filter.empty() && !event_type_filter.has(ctx.get("event_type", ""))) return;
    // Rolled once for the full count, not once per extra event.
    if (trigger_chance < 1.0 && Random::randf_range(0.0, 1.0) > trigger_chance) return;
    // Builds on the count already there, so modules adding 1 and 2 yield 3.
    const int64_t count = ctx.get("extra_event_count", 0).to_int() + extra_event_count;
    ctx["extra_event_count"] = count;
    Logger::info("MultiEventTriggerModule: %s 额外事件数 %d", ctx.get("event_name", ""), count);
}

void MultiEventTriggerModule::bind_members(ClassBinder& b) {
    b.property("extra_event_count", &MultiEventTriggerModule::extra_event_count);
    b.property("event_type_filter", &MultiEventTriggerModule::event_type_filter);
    b.property("trigger_chance", &MultiEventTriggerModule::trigger_chance);
}

REGISTER_CLASS(MultiEventTriggerModule);
