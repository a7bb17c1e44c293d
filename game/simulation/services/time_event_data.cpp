/*
 * Binds the record's fields by name and picks out of its result table the keys that start with
 * "group".
 */
#include "game/simulation/services/time_event_data.h"

Array TimeEventData::pick_groups() const {
    Array out;
    // "group1" passes and "my_group" does not; a key whose value is no dictionary is passed over.
    for (const auto& [key, value] : event_result)
        if (key.to_string().rfind("group", 0) == 0 && value.is_dict()) out.push_back(key);
    return out;
}

void TimeEventData::bind_members(ClassBinder& b) {
    b.property("tid", &TimeEventData::tid);
    b.property("event_name", &TimeEventData::event_name);
    b.property("event_time", &TimeEventData::event_time);
    b.property("event_message", &TimeEventData::event_message);
    b.property("event_result", &TimeEventData::event_result);
}

REGISTER_CLASS(TimeEventData);
