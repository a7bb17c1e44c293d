// A buff effect on queued events: changes the duration of matching job, course or travel
// events and adds extra rewards to every matching event queued while the buff is active.
#pragma once

#include "game/items/base_buff_module.h"

class EventEffectModule : public BaseBuffModule {
    OBJ_CLASS(EventEffectModule, BaseBuffModule)

public:
    // Event kinds it acts on ("job", "course", "travel"); empty acts on all.
    Array event_filter;
    // The job or course name (as stored in the record) the event's record must bear.
    String name_filter;
    double time_modifier_percent = 0.0;
    double time_modifier_flat = 0.0;  // game hours
    // Reward entries to add: item id or reward key -> amount.
    Dictionary extra_rewards;
    double reward_chance = 1.0;

    bool _is_event_match(const String& event_type, const String& res_path) const;

    bool offers_time_modifier() const override { return true; }
    // The changed duration, at least 1 hour when the event matches.
    double apply_time_modifier(BuffInfo* buff_info, const String& event_type, const String& res_path,
                               double base_time) override;
    // current_rewards with this module's additions (changed in place and returned).
    virtual Dictionary apply_extra_reward(BuffInfo* buff_info, const String& event_type, const String& res_path,
                                          Dictionary current_rewards, const Dictionary& event_context = Dictionary());

    static void bind_members(ClassBinder& b);

protected:
    // The roll of reward_chance; false when the rewards are not given this time.
    bool roll_reward_chance() const;
    // Adds each entry of extra_rewards to the rewards.
    void add_extra_rewards(Dictionary& rewards) const;
};
