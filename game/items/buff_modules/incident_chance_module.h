// A buff effect carried by items chosen for an incident: adds points to its success chance.
#pragma once

#include "game/items/base_buff_module.h"

class IncidentChanceModule : public BaseBuffModule {
    OBJ_CLASS(IncidentChanceModule, BaseBuffModule)

public:
    double success_chance_bonus = 0.0;  // percentage points
    // Incident ids it acts on; empty acts on all.
    Array incident_type_filter;

    void apply_event(BuffInfo* buff_info, Dictionary ctx) override;

    static void bind_members(ClassBinder& b);
};
