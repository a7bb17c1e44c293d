// The effect of a buff in one hook slot: acts, or reads and edits the hook context in place.
// Concrete effects derive from it; the base does nothing.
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

    static void bind_members(ClassBinder& b);
};
