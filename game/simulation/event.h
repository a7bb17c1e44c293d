// A node kind for events in scenes; kept for content that names it.
#pragma once

#include "engine/scene/node.h"

class Event : public Node {
    OBJ_CLASS(Event, Node)

public:
    // A new, empty Event; the data is not copied.
    static Event* copy_eventdata(const Variant& data);
};
