/*
 * Turns the overdraft of a step into a number of visits, emits it, then lets the base timer wrap.
 */
#include "game/simulation/timers/customer_visit_update_time_data.h"

#include <cmath>

void CustomerVisitUpdateTimeData::check_and_update() {
    if (connection_count("update_customer_visit") == 0) return;
    if (current_time_ >= 0.0 || !period_valid()) return;
    // Must precede the base call, which wraps the overdraft away. At -5 with a period of 2:
    // floor(2.5) + 1 = 3 visits, and the wrap then leaves 1 hour.
    int64_t count = int64_t(std::floor(std::fabs(current_time_) / update_time)) + 1;
    emit("update_customer_visit", count);
    UpdateTimeData::check_and_update();
}

void CustomerVisitUpdateTimeData::bind_members(ClassBinder& b) { b.signal("update_customer_visit"); }

REGISTER_CLASS(CustomerVisitUpdateTimeData);
