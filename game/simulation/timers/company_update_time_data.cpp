/*
 * Runs the base countdown for a single cycle, reporting each counted tick by signal and disabling
 * itself at the period end.
 */
#include "game/simulation/timers/company_update_time_data.h"

void CompanyUpdateTimeData::consume_time(double t) {
    // Read beforehand because the base call can end the cycle and clear enabled; the final tick is
    // still reported.
    bool started_enabled = enabled;
    UpdateTimeData::consume_time(t);
    if (started_enabled) emit("consume_time_event", t);
}

void CompanyUpdateTimeData::check_and_update() {
    if (current_time_ >= 0.0 || !period_valid()) return;
    UpdateTimeData::check_and_update();
    // Cleared after update_event has gone out, so listeners still see the timer enabled.
    enabled = false;
}

void CompanyUpdateTimeData::bind_members(ClassBinder& b) {
    b.property("enabled", &UpdateTimeData::enabled, PROPERTY_SETTABLE | PROPERTY_SAVED);
    b.signal("consume_time_event");
}

REGISTER_CLASS(CompanyUpdateTimeData);
