// An event: one step of an activity with a duration, a prerequisite, a reward, the player state
// it leads to and the weighted child events that may follow. Queued copies carry their context
// and due time.
#pragma once

#include "engine/scene/resource.h"

class EventData : public Resource {
    OBJ_CLASS(EventData, Resource)

public:
    String eid;
    String type;
    String event_name;
    Dictionary chance;   // condition -> weight, plus "default"
    Array child_events;  // record paths
    String event_time;   // hours as a number, or "context_job_time"
    String prerequisite;
    Dictionary reward;
    String end_state;
    Dictionary end_state_context;
    Array dialog_list;  // dialogue record paths
    Dictionary tags;
    String event_sound;
    // Run time: the context of a queued copy and its due time on the clock.
    Dictionary event_context;
    double execute_time = 0.0;
    Variant event_duration;  // never set; kept in saves

    // Weight of this event as a candidate child on the given context.
    double get_current_chance(const Dictionary& context) const;
    // A new record with each known key of data set as a property of the same type (a saved
    // queue entry is outside input: a value of another type is left out with a log line).
    static Ref<EventData> create_from_data(const Dictionary& data);
    // Every field by name, in declaration order.
    Dictionary serialise() const;
    // The copy that goes into the queue, under the same record path, carrying context: the
    // record's read-only lists and dictionaries are shared, writable ones copied deep. A spare
    // (an executed copy nobody else holds) is refilled and handed back instead of making a new
    // object, cheapest when it was copied from this record before; it keeps its instance id,
    // as nothing holds queued events by id or connects to them.
    Ref<EventData> queued_copy(const Dictionary& context, Ref<EventData> spare = Ref<EventData>()) const;
    // The record a queued copy was made from, as a key only (never read through; null for a
    // record itself).
    const void* copied_from() const { return copied_from_; }

    EventData() = default;

    static void bind_members(ClassBinder& b);

private:
    // The queued copy of record: each member made once, straight from the record's.
    EventData(const EventData& record, const Dictionary& context);
    // Every member set again from record, as the queued copy of it.
    void refill(const EventData& record, const Dictionary& context);

    const void* copied_from_ = nullptr;
};
