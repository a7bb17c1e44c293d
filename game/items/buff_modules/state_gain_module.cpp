/*
 * Adds four configured gains to the need rates in the context. It adds to what is there, so
 * several such buffs sum up.
 */
#include "game/items/buff_modules/state_gain_module.h"

void StateGainModule::apply_event(BuffInfo*, Dictionary ctx) {
    const std::pair<const char*, double> gains[] = {{"health_increase_rate", health_increase_rate},
                                                    {"emotion_increase_rate", emotion_increase_rate},
                                                    {"sleep_increase_rate", sleep_increase_rate},
                                                    {"hunger_increase_rate", hunger_increase_rate}};
    // A gain of zero is skipped, so it does not create a key that was absent. A gain of 0.25 on a
    // rate of 0.5 gives 0.75, and on a missing rate 0.25.
    for (const auto& [key, gain] : gains)
        if (gain != 0.0) ctx[key] = ctx.get(key, 0.0).to_float() + gain;
}

void StateGainModule::bind_members(ClassBinder& b) {
    b.property("health_increase_rate", &StateGainModule::health_increase_rate);
    b.property("emotion_increase_rate", &StateGainModule::emotion_increase_rate);
    b.property("sleep_increase_rate", &StateGainModule::sleep_increase_rate);
    b.property("hunger_increase_rate", &StateGainModule::hunger_increase_rate);
}

REGISTER_CLASS(StateGainModule);
