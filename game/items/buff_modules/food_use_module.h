// A buff effect of food: raises the player's needs each time the buff is added (stacking
// included). The food screens start a copy whose hunger and emotion carry the dish's quality.
#pragma once

#include "game/items/base_buff_module.h"

class FoodUseModule : public BaseBuffModule {
    OBJ_CLASS(FoodUseModule, BaseBuffModule)

public:
    double emotion_raise = 0.0;
    double health_raise = 0.0;
    double sleep_raise = 0.0;
    double hunger_raise = 0.0;

    void apply(BuffInfo* buff_info) override;

    static void bind_members(ClassBinder& b);
};
