// A buff effect on fishing: makes the reeling minigame easier and adds fishing attempts, better
// bait and a shift towards more attempts.
#pragma once

#include "game/items/base_buff_module.h"

class FishingModule : public BaseBuffModule {
    OBJ_CLASS(FishingModule, BaseBuffModule)

public:
    // The moment of fishing, the value of "fishing_timeline" in the hook context.
    enum FishingTimeLine {
        BeforeFishing = 0,
        BeforeFishBite = 1,
        OnFishBite = 2,
        BeforeStartQte = 3,
        OnCalculateAttempts = 4
    };

    // Fraction by which the reeling progress per tick grows.
    double closing_time_reduction = 0.0;
    // Added to the attempts shift, the sum held to 0..1.
    double bite_chance_increase = 0.0;
    // Seconds added to the time before the fish escapes.
    double increased_hook_time = 0.0;
    // Lowest bait tier, 0..3.
    int64_t bait_tier = 0;
    int64_t attempts_bonus = 0;
    // Shift of the attempts distribution, the sum held to -1..1.
    double weight_shift = 0.0;

    void apply_event(BuffInfo* buff_info, Dictionary ctx) override;

    static void bind_members(ClassBinder& b);
};
