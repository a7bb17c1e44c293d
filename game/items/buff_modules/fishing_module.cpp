/*
 * Changes fishing values in the context at two moments: the progress steps before the reeling
 * minigame starts, and the bait, attempts and shifts when attempts are calculated. The progress
 * steps change only if the context holds them, while the attempt values are created when absent.
 */
#include "game/items/buff_modules/fishing_module.h"

#include <algorithm>

#include "game/simulation/services/logger.h"

namespace {
// A base escape time of this many seconds grows by the added hook time.
constexpr double BASE_ESCAPE_SECONDS = 10.0;
}  // namespace

void FishingModule::apply_event(BuffInfo*, Dictionary ctx) {
    if (!ctx.has("fishing_timeline")) return;
    switch (ctx.get("fishing_timeline").to_int()) {
        case BeforeStartQte:
            if (ctx.has("success_progress_increase_value") && closing_time_reduction > 0.0) {
                const double before = ctx.get("success_progress_increase_value").to_float();
                // A value of 0.5 turns a step of 2 into 3, so the bar fills in fewer ticks.
                ctx["success_progress_increase_value"] = before * (1.0 + closing_time_reduction);
                Logger::info("FishingModule: 收杆进度 %s -> %s", before, ctx.get("success_progress_increase_value"));
            }
            if (ctx.has("end_progress_increase_value") && increased_hook_time > 0.0) {
                const double before = ctx.get("end_progress_increase_value").to_float();
                // The step shrinks by the ratio of old to new escape time. With 5 added seconds
                // the factor is 10 / 15, so a step of 3 becomes 2 and the escape takes half as
                // long again.
                ctx["end_progress_increase_value"] =
                    before * (BASE_ESCAPE_SECONDS / (BASE_ESCAPE_SECONDS + increased_hook_time));
                Logger::info("FishingModule: 脱钩进度 %s -> %s", before, ctx.get("end_progress_increase_value"));
            }
            break;
        case OnCalculateAttempts:
            // Tiers do not add up; the higher of the context's and this module's wins, so 2 and 1
            // give 2.
            ctx["bait_tier"] = std::max(ctx.get("bait_tier", bait_tier).to_int(), bait_tier);
            ctx["bonus_attempts"] = ctx.get("bonus_attempts", int64_t(0)).to_int() + attempts_bonus;
            // The sum is clamped after each module, so order can matter: 0.8 + 0.5 is held at 1.0,
            // and a following -0.4 leaves 0.6.
            ctx["weight_shift"] = ctx.has("weight_shift")
                                      ? std::clamp(ctx.get("weight_shift").to_float() + weight_shift, -1.0, 1.0)
                                      : std::clamp(weight_shift, -1.0, 1.0);
            // Same scheme, but with a floor of 0, so a negative sum is lost rather than carried
            // on.
            ctx["bite_chance_increase"] =
                ctx.has("bite_chance_increase")
                    ? std::clamp(ctx.get("bite_chance_increase").to_float() + bite_chance_increase, 0.0, 1.0)
                    : std::clamp(bite_chance_increase, 0.0, 1.0);
            break;
        default:
            break;
    }
}

void FishingModule::bind_members(ClassBinder& b) {
    b.property("closing_time_reduction", &FishingModule::closing_time_reduction);
    b.property("bite_chance_increase", &FishingModule::bite_chance_increase);
    b.property("increased_hook_time", &FishingModule::increased_hook_time);
    b.property("bait_tier", &FishingModule::bait_tier);
    b.property("attempts_bonus", &FishingModule::attempts_bonus);
    b.property("weight_shift", &FishingModule::weight_shift);
}

REGISTER_CLASS(FishingModule);
