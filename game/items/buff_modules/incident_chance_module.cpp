/*
 * Adds a bonus to "success_chance" in the context of an incident that passes the id filter.
 */
#include "game/items/buff_modules/incident_chance_module.h"

#include <algorithm>

#include "game/simulation/services/logger.h"

void IncidentChanceModule::apply_event(BuffInfo*, Dictionary ctx) {
    if (!incident_type_filter.empty() && !incident_type_filter.has(ctx.get("incident_id", ""))) return;
    // A context without a chance is left alone rather than given one.
    if (!ctx.has("success_chance")) return;
    const double old = ctx.get("success_chance").to_float();
    // Held to the percent range: 95 with a bonus of 10 gives 100, not 105.
    const double now = std::clamp(old + success_chance_bonus, 0.0, 100.0);
    ctx["success_chance"] = now;
    Logger::info("IncidentChanceModule: 成功率 %s -> %s", old, now);
}

void IncidentChanceModule::bind_members(ClassBinder& b) {
    b.property("success_chance_bonus", &IncidentChanceModule::success_chance_bonus);
    b.property("incident_type_filter", &IncidentChanceModule::incident_type_filter);
}

REGISTER_CLASS(IncidentChanceModule);
