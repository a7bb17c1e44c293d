// A buff effect on crafting: shortens the item-crafting time, raises the success chance, caps
// the chance of losing material on a failure, and ends its buff (one stack) after a craft.
#pragma once

#include "game/items/base_buff_module.h"

class CraftingModule : public BaseBuffModule {
    OBJ_CLASS(CraftingModule, BaseBuffModule)

public:
    // The moment of a craft, the value of "crafting_timeline" in the hook context.
    enum CraftingTimeLine {
        BeforeCrafting = 0,
        OnCraftingValidate = 1,
        OnCraftingSuccessCheck = 2,
        OnCraftingQuality = 3,
        CraftingComplete = 4,
        CraftingFailed = 5
    };

    // Fraction taken off the crafting time.
    double speed_improvement_rate = 0.0;
    // Added to the success-rate modifier.
    double success_rate_modifier = 0.0;
    // Upper bound for the chance of losing material on a failure.
    double material_consume_on_fail_rate = 1.0;

    void apply_event(BuffInfo* buff_info, Dictionary ctx) override;

    static void bind_members(ClassBinder& b);
};
