// A buff effect that ends a drink's inspiration: when the buff ends (or loses a stack) the
// player's inspiration chance goes back to the configured default, whatever it was before.
#pragma once

#include "game/items/base_buff_module.h"

class InspireRemoveModule : public BaseBuffModule {
    OBJ_CLASS(InspireRemoveModule, BaseBuffModule)

public:
    // Percent.
    double default_inspire_chance = 25.0;

    void apply(BuffInfo* buff_info) override;

    static void bind_members(ClassBinder& b);
};
