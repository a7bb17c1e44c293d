// A buff effect that pays a share of the player's normal salary of the job as extra gold on
// matching job events, besides the extra rewards of an event effect.
#pragma once

#include "game/items/buff_modules/event_effect_module.h"

class SalaryBonusModule : public EventEffectModule {
    OBJ_CLASS(SalaryBonusModule, EventEffectModule)

public:
    double salary_multiplier = 0.0;

    Dictionary apply_extra_reward(BuffInfo* buff_info, const String& event_type, const String& res_path,
                                  Dictionary current_rewards, const Dictionary& event_context = Dictionary()) override;

    static void bind_members(ClassBinder& b);
};
