#include "game/simulation/event_data.h"

#include "engine/core/print.h"
#include "game/simulation/utils/expression_utils.h"

double EventData::get_current_chance(const Dictionary& context) const {
    if (chance.empty()) return 0.0;
    for (const auto& [key, weight] : chance) {
        if (key == Variant("default")) continue;
        if (ExpressionUtils::parse_condition(key.to_string(), context)) {
            if (print_is_observed())
                print_line(format("chance altered to %s with condition %s", weight, key));
            return weight.to_float();
        }
    }
    // Conditions without a default entry weigh nothing when none holds.
    return chance.get("default", 0.0).to_float();
}

Ref<EventData> EventData::create_from_data(const Dictionary& data) {
    Ref<EventData> e = Ref<EventData>::make();
    for (const auto& [key, value] : data) {
        if (!key.is_string()) continue;
        const PropertyInfo* p = e->class_info().find_property(key.as_string());
        if (!p || !p->stored()) continue;
        e->set(key.as_string(), value);
    }
    return e;
}

Dictionary EventData::serialise() const {
    return Dictionary{
        {"eid", eid},
        {"type", type},
        {"event_name", event_name},
        {"chance", chance},
        {"child_events", child_events},
        {"event_time", event_time},
        {"prerequisite", prerequisite},
        {"reward", reward},
        {"end_state", end_state},
        {"end_state_context", end_state_context},
        {"dialog_list", dialog_list},
        {"tags", tags},
        {"event_sound", event_sound},
        {"event_context", event_context},
        {"execute_time", execute_time},
        {"event_duration", event_duration},
    };
}

Ref<EventData> EventData::duplicate_deep(bool with_context) const {
    Ref<EventData> e = Ref<EventData>::make();
    e->set_path(get_path());
    e->eid = eid;
    e->type = type;
    e->event_name = event_name;
    e->chance = chance.duplicate(true);
    e->child_events = child_events.duplicate(true);
    e->event_time = event_time;
    e->prerequisite = prerequisite;
    e->reward = reward.duplicate(true);
    e->end_state = end_state;
    e->end_state_context = end_state_context.duplicate(true);
    e->dialog_list = dialog_list.duplicate(true);
    e->tags = tags.duplicate(true);
    e->event_sound = event_sound;
    if (with_context) e->event_context = event_context.duplicate(true);
    e->execute_time = execute_time;
    e->event_duration = event_duration;
    return e;
}

void EventData::bind_members(ClassBinder& b) {
    b.property("eid", &EventData::eid);
    b.property("type", &EventData::type);
    b.property("event_name", &EventData::event_name);
    b.property("chance", &EventData::chance);
    b.property("child_events", &EventData::child_events);
    b.property("event_time", &EventData::event_time);
    b.property("prerequisite", &EventData::prerequisite);
    b.property("reward", &EventData::reward);
    b.property("end_state", &EventData::end_state);
    b.property("end_state_context", &EventData::end_state_context);
    b.property("dialog_list", &EventData::dialog_list);
    b.property("tags", &EventData::tags);
    b.property("event_sound", &EventData::event_sound);
    b.property("event_context", &EventData::event_context);
    b.property("execute_time", &EventData::execute_time);
    b.property("event_duration", &EventData::event_duration);
    b.method("get_current_chance", &EventData::get_current_chance);
    b.method("serialise", &EventData::serialise);
}

REGISTER_CLASS(EventData);
