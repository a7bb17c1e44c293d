// A buff effect that adds to the need-change rates of the state an event ends in.
#pragma once

#include "game/items/base_buff_module.h"

class StateGainModule : public BaseBuffModule {
    OBJ_CLASS(StateGainModule, BaseBuffModule)

public:
    double health_increase_rate = 0.0;
    double emotion_increase_rate = 0.0;
    double sleep_increase_rate = 0.0;
    double hunger_increase_rate = 0.0;

    // ctx is the rate dictionary itself.
    void apply_event(BuffInfo* buff_info, Dictionary ctx) override;

    static void bind_members(ClassBinder& b);
};
