/*
 * Adjusts an event's duration and rewards, both behind the same match on event kind and name. An
 * event that does not match gets its values back unchanged. The reward part is split into a roll
 * and an adding step, which subclasses can reuse in their own apply_extra_reward.
 */
#include "game/items/buff_modules/event_effect_module.h"

#include "engine/core/random.h"
#include "game/careers/course_data.h"
#include "game/careers/job_data.h"
#include "game/items/buff_info.h"
#include "game/items/buff_modules/module_records.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/time_units.h"

namespace {

// Used here only to turn hours into time units for the log; it falls back to the constant when no
// game logic exists.
double time_scale() {
    GameSystem* gs = GameSystem::get();
    GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
    return logic ? logic->event_time_scale : TIME_UNITS_PER_HOUR;
}

}  // namespace

// An empty event_filter matches at once, before name_filter is looked at. Otherwise the kind must
// be listed, and for a job or course whose record loads the stored name must also equal
// name_filter.
bool EventEffectModule::_is_event_match(const String& event_type, const String& res_path) const {
    if (event_filter.empty()) return true;
    const bool listed = event_filter.has(Variant(event_type));
    if (listed && !name_filter.empty()) {
        if (event_type == "job") {
            if (Ref<JobData> job = module_record<JobData>(res_path)) return job->job_name == name_filter;
        } else if (event_type == "course") {
            if (Ref<CourseData> course = module_record<CourseData>(res_path)) return course->course_name == name_filter;
        }
    }
    return listed;
}

double EventEffectModule::apply_time_modifier(BuffInfo*, const String& event_type, const String& res_path,
                                              double base_time) {
    if (!_is_event_match(event_type, res_path)) return base_time;
    double h = base_time;
    // The flat hours come first, so the percentage scales them too: 4 hours with flat 2 and
    // percent -50 give (4 + 2) * 0.5 = 3.
    if (time_modifier_flat != 0.0) h += time_modifier_flat;
    if (time_modifier_percent != 0.0) h *= 1.0 + time_modifier_percent / 100.0;
    // Strong reductions end at one hour, and a matching event with a shorter base time is lifted
    // to it as well.
    h = std::max(h, 1.0);
    Logger::debug("EventEffectModule: %s 时长 %.1f -> %.1f", event_type, base_time * time_scale(), h * time_scale());
    return h;
}

bool EventEffectModule::roll_reward_chance() const {
    return !(reward_chance < 1.0 && Random::randf_range(0.0, 1.0) > reward_chance);
}

void EventEffectModule::add_extra_rewards(Dictionary& rewards) const {
    // Adds to what is already there: 10 plus 5 gives 15, and a key not yet in the rewards starts
    // with the amount itself.
    for (const auto& [key, amount] : extra_rewards) rewards[key] = add_amount(rewards.get(key), amount);
}

Dictionary EventEffectModule::apply_extra_reward(BuffInfo* buff_info, const String& event_type, const String& res_path,
                                                 Dictionary current_rewards, const Dictionary&) {
    if (!_is_event_match(event_type, res_path)) {
        Logger::info("EventEffectModule: 事件 %s 不匹配，不加额外奖励", event_type);
        return current_rewards;
    }
    // One roll decides over the whole set of extra rewards, so they are given together or not at
    // all.
    if (!roll_reward_chance() || extra_rewards.empty()) return current_rewards;
    add_extra_rewards(current_rewards);
    GameSystem* gs = GameSystem::get();
    GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
    const String description =
        buff_info && buff_info->buff_data.is_valid() ? buff_info->buff_data->description : String();
    // The time is for the log only; -1 stands for no game logic.
    Logger::info("EventEffectModule: %s，距下一事件 %s", description, logic ? logic->get_current_event_time() : -1.0);
    Logger::info("EventEffectModule: 额外奖励 %s", extra_rewards);
    return current_rewards;
}

void EventEffectModule::bind_members(ClassBinder& b) {
    b.property("event_filter", &EventEffectModule::event_filter);
    b.property("name_filter", &EventEffectModule::name_filter);
    b.property("time_modifier_percent", &EventEffectModule::time_modifier_percent);
    b.property("time_modifier_flat", &EventEffectModule::time_modifier_flat);
    b.property("extra_rewards", &EventEffectModule::extra_rewards);
    b.property("reward_chance", &EventEffectModule::reward_chance);
    b.method("apply_time_modifier", &EventEffectModule::apply_time_modifier);
    b.method("apply_extra_reward", &EventEffectModule::apply_extra_reward);
}

REGISTER_CLASS(EventEffectModule);
