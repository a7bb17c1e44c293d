/*
 * Turns event records into the copies that are queued, and weighs their chance. Records are filled
 * from saved data by field name. queued_copy then gives an instance its own context, either
 * through the copying constructor or by refilling a spare one; both share read-only containers and
 * deep-copy the others, so they must cover the same fields.
 */
#include "game/simulation/event_data.h"

#include "engine/core/print.h"
#include "game/simulation/saving/saved_number.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/utils/expression_utils.h"

double EventData::get_current_chance(const Dictionary& context) const {
    const Variant* fallback = nullptr;
    // The first condition that holds wins, in dictionary order, so overlapping conditions depend
    // on their order. "default" may stand anywhere, as it is only remembered: with {"default": 5,
    // "A": 20} the result is 20 when A holds and 5 when it does not.
    for (const auto& [key, weight] : chance) {
        if (!key.is_string()) continue;
        const String& condition = key.as_string();
        if (condition == "default") {
            fallback = &weight;
            continue;
        }
        if (ExpressionUtils::parse_condition(condition, context)) {
            print_fmt("chance altered to %s with condition %s", weight, key);
            return weight.to_float();
        }
    }
    // Conditions without a default entry weigh nothing when none holds.
    return fallback ? fallback->to_float() : 0.0;
}

Ref<EventData> EventData::create_from_data(const Dictionary& data) {
    Ref<EventData> e = Ref<EventData>::make();
    SavingManager::apply_saved_fields(e.ptr(), data);  // keys that name no field are left out
    return e;
}

Dictionary EventData::serialise() const { return settable_properties(); }

namespace {
template <typename C>
C shared_or_copied(const C& c) {
    // A read-only container can be shared because neither holder can change it. A writable one is
    // copied deeply, so edits to the queued event do not reach the record.
    if (c.is_read_only()) return c;
    return c.empty() ? C() : c.duplicate(true);
}
}  // namespace

// The context comes from the argument, not from the record's own event_context. A field added to
// the class also needs a line here and in refill.
EventData::EventData(const EventData& record, const Dictionary& context)
    : eid(record.eid),
      type(record.type),
      event_name(record.event_name),
      chance(shared_or_copied(record.chance)),
      child_events(shared_or_copied(record.child_events)),
      event_time(record.event_time),
      prerequisite(record.prerequisite),
      reward(shared_or_copied(record.reward)),
      end_state(record.end_state),
      end_state_context(shared_or_copied(record.end_state_context)),
      dialog_list(shared_or_copied(record.dialog_list)),
      tags(shared_or_copied(record.tags)),
      event_sound(record.event_sound),
      event_context(context),
      execute_time(record.execute_time),
      event_duration(record.event_duration),
      copied_from_(&record) {
    set_path(record.get_path());
}

namespace {
// dst as shared_or_copied(src) makes it; a list already sharing src's storage is left alone.
template <typename C>
void assign_shared_or_copied(C& dst, const C& src) {
    if (src.is_read_only()) {
        if (!dst.same_as(src)) dst = src;
    } else {
        dst = shared_or_copied(src);
    }
}
}  // namespace

// Sets again everything the copying constructor sets; a field left out would keep its value from
// the spare's former event.
void EventData::refill(const EventData& record, const Dictionary& context) {
    eid = record.eid;
    type = record.type;
    event_name = record.event_name;
    assign_shared_or_copied(chance, record.chance);
    assign_shared_or_copied(child_events, record.child_events);
    event_time = record.event_time;
    prerequisite = record.prerequisite;
    assign_shared_or_copied(reward, record.reward);
    end_state = record.end_state;
    assign_shared_or_copied(end_state_context, record.end_state_context);
    assign_shared_or_copied(dialog_list, record.dialog_list);
    assign_shared_or_copied(tags, record.tags);
    event_sound = record.event_sound;
    event_context = context;
    execute_time = record.execute_time;
    event_duration = record.event_duration;
    copied_from_ = &record;
    set_path(record.get_path());
}

Ref<EventData> EventData::queued_copy(const Dictionary& context, Ref<EventData> spare) const {
    // Member by member: every queued event is one, and reflection would box each field.
    if (spare.is_null() || spare.ptr() == this || spare->reference_count() != 1)
        return Ref<EventData>(new EventData(*this, context));
    spare->refill(*this, context);
    return spare;
}

void EventData::bind_members(ClassBinder& b) {
    // create_from_data matches saved keys against these names, so after a rename the old key no
    // longer finds its field.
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
    b.property("execute_time", &EventData::execute_time).range(0, SavedNumber::MAX_TIME);
    b.property("event_duration", &EventData::event_duration);
    b.method("get_current_chance", &EventData::get_current_chance);
    b.method("serialise", &EventData::serialise);
}

REGISTER_CLASS(EventData);
