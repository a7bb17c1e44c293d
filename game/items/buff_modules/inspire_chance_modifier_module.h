// A buff effect of drinks in a job that rewards them: sets the player's inspiration chance to
// the value the current job's perk "drink_inspire_buff" names, each time the buff is added.
#pragma once

#include "game/items/base_buff_module.h"

class InspireChanceModifierModule : public BaseBuffModule {
    OBJ_CLASS(InspireChanceModifierModule, BaseBuffModule)

public:
    static constexpr const char* DRINK_INSPIRE_JOB_CONTEXT_KEY = "drink_inspire_buff";

    // Saved with the buff; changes nothing.
    double default_inspire_chance = 25.0;

    void apply(BuffInfo* buff_info) override;

    static void bind_members(ClassBinder& b);
};
