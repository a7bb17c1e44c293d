#include "game/simulation/timers/cooldown_update_time_data.h"

void CooldownUpdateTimeData::_ready() {
    UpdateTimeData::_ready();
    set_current_time(update_time);
}

void CooldownUpdateTimeData::start_cool_down() {
    enabled = true;
    emit("on_load_time", true);
}

void CooldownUpdateTimeData::check_and_update() {
    if (current_time_ >= 1.0 || !period_valid()) return;
    enabled = false;
    set_current_time(update_time);
    emit_signal("update_event");
}

Dictionary CooldownUpdateTimeData::get_save_data() {
    Dictionary d = base_save_data();
    d["enabled"] = enabled;
    return d;
}

void CooldownUpdateTimeData::load_save_data(const Dictionary& data) {
    for (const auto& [key, value] : data) {
        if (!key.is_string() || key.as_string() == "self") continue;
        const PropertyInfo* p = class_info().find_property(key.as_string());
        if (p && p->stored()) set(key.as_string(), value);
    }
    emit("on_load_time", enabled);
}

void CooldownUpdateTimeData::bind_members(ClassBinder& b) {
    b.method("start_cool_down", &CooldownUpdateTimeData::start_cool_down);
    b.method("load_save_data", &CooldownUpdateTimeData::load_save_data);
    b.signal("on_load_time");
}

REGISTER_CLASS(CooldownUpdateTimeData);
