// A buff effect that raises or lowers the weight of named child events before the weighted
// pick, optionally only when a condition holds on the finished event's context.
#pragma once

#include "game/items/base_buff_module.h"

class EventChanceBoostModule : public BaseBuffModule {
    OBJ_CLASS(EventChanceBoostModule, BaseBuffModule)

public:
    // Event names it acts on; empty acts on none.
    Array event_tags_filter;
    double chance_boost_flat = 0.0;
    // Fraction; when set it replaces the flat result: chance × (1 + fraction).
    double chance_boost_percent = 0.0;
    // Condition on the finished event's context; empty always holds.
    String trigger_condition;

    void apply_event(BuffInfo* buff_info, Dictionary ctx) override;

    static void bind_members(ClassBinder& b);
};
