/*
 * Sets a true flag in the event context for each name in blocked_events, leaving a key that is
 * already present as it is.
 */
#include "game/items/buff_modules/travel_event_filter_module.h"

void TravelEventFilterModule::apply_event(BuffInfo*, Dictionary ctx) {
    for (const Variant& name : blocked_events) {
        const String key = "no_" + name.to_string();
        if (!ctx.has(key)) ctx[key] = true;
    }
}

void TravelEventFilterModule::bind_members(ClassBinder& b) {
    b.property("blocked_events", &TravelEventFilterModule::blocked_events);
}

REGISTER_CLASS(TravelEventFilterModule);
