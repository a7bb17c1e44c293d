// A buff effect that adds extra child events when a repeatable event runs.
#pragma once

#include "game/items/base_buff_module.h"

class MultiEventTriggerModule : public BaseBuffModule {
    OBJ_CLASS(MultiEventTriggerModule, BaseBuffModule)

public:
    int64_t extra_event_count = 1;
    // Event types it acts on; empty acts on all.
    Array event_type_filter;
    double trigger_chance = 1.0;

    void apply_event(BuffInfo* buff_info, Dictionary ctx) override;

    static void bind_members(ClassBinder& b);
};
