// One timed gift event: after a game hour counted from the clock's zero, a panel offers the
// player a random handful of items to keep. Written by the timed-event generator.
#pragma once

#include "engine/scene/resource.h"

class TimeEventData : public Resource {
    OBJ_CLASS(TimeEventData, Resource)

public:
    String tid;               // the table's id
    String event_name;        // the table's name of the event
    double event_time = 0.0;  // the game hour after which it fires
    String event_message;     // the description shown on the panel
    // Pick notation result; only its keys beginning with "group" are used, each
    // {"pick_amount", "total_amount", item id -> {"amount", "chance", "condition"?}, ...}.
    Dictionary event_result;

    // The keys of event_result that are pick groups, in order.
    Array pick_groups() const;

    static void bind_members(ClassBinder& b);
};
