// A buff effect that flags every event queued while it is active with "no_" and an event
// name, for the prerequisites of event records to read.
#pragma once

#include "game/items/base_buff_module.h"

class TravelEventFilterModule : public BaseBuffModule {
    OBJ_CLASS(TravelEventFilterModule, BaseBuffModule)

public:
    Array blocked_events;

    void apply_event(BuffInfo* buff_info, Dictionary ctx) override;

    static void bind_members(ClassBinder& b);
};
