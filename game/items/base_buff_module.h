// The effect of a buff in one hook slot: it acts, or reads and edits the hook context in place.
// A shared record: one module may sit in many definitions, so it keeps nothing per activation;
// its configured (stored) properties are its whole state. The base does nothing.
#pragma once

#include "engine/scene/resource.h"

class BuffInfo;

class BaseBuffModule : public Resource {
    OBJ_CLASS(BaseBuffModule, Resource)

public:
    virtual void apply(BuffInfo* buff_info) { (void)buff_info; }
    virtual void apply_event(BuffInfo* buff_info, Dictionary ctx) {
        (void)buff_info;
        (void)ctx;
    }

    // Modules that change event durations offer apply_time_modifier; the event-time step skips
    // the others. Durations are in game hours.
    virtual bool offers_time_modifier() const { return false; }
    virtual double apply_time_modifier(BuffInfo* buff_info, const String& event_type, const String& res_path,
                                       double base_time) {
        (void)buff_info;
        (void)event_type;
        (void)res_path;
        return base_time;
    }

    static void bind_members(ClassBinder& b);
};
