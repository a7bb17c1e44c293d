// A buff effect that shortens (or lengthens) travel events by a percent, never below one hour.
#pragma once

#include "game/items/base_buff_module.h"

class TravelTimeBoostModule : public BaseBuffModule {
    OBJ_CLASS(TravelTimeBoostModule, BaseBuffModule)

public:
    // Positive shortens, negative lengthens.
    double global_time_rate = 0.0;
    // Travel kinds it acts on; empty acts on all.
    Array travel_type_filter;

    bool offers_time_modifier() const override { return true; }
    double apply_time_modifier(BuffInfo* buff_info, const String& event_type, const String& res_path,
                               double base_time) override;

    static void bind_members(ClassBinder& b);
};
