#include "game/simulation/timers/company_update_time_data.h"

void CompanyUpdateTimeData::consume_time(double t) {
    bool started_enabled = enabled;
    UpdateTimeData::consume_time(t);
    if (started_enabled) emit("consume_time_event", t);
}

void CompanyUpdateTimeData::check_and_update() {
    if (current_time_ >= 0.0 || !period_valid()) return;
    UpdateTimeData::check_and_update();
    enabled = false;
}

Dictionary CompanyUpdateTimeData::get_save_data() {
    Dictionary d = base_save_data();
    d["enabled"] = enabled;
    return d;
}

void CompanyUpdateTimeData::bind_members(ClassBinder& b) { b.signal("consume_time_event"); }

REGISTER_CLASS(CompanyUpdateTimeData);
