/*
 * Adds a salary share as gold, then the fixed extra rewards, to a matching event's rewards. The
 * match and the roll come from the event effect it extends, and a single roll covers both parts.
 */
#include "game/items/buff_modules/salary_bonus_module.h"

#include "game/characters/job_progress.h"
#include "game/characters/player.h"
#include "game/items/buff_info.h"
#include "game/items/buff_modules/module_records.h"
#include "game/simulation/services/logger.h"

namespace {

// Gives 0 without a player or job progress, which makes the bonus 0.
int64_t normal_salary(const String& job_path) {
    Player* p = Player::current();
    JobProgress* jp = p ? p->job_progress() : nullptr;
    return jp ? jp->get_job_normal_salary(job_path) : 0;
}

}  // namespace

Dictionary SalaryBonusModule::apply_extra_reward(BuffInfo*, const String& event_type, const String& res_path,
                                                 Dictionary current_rewards, const Dictionary& event_context) {
    if (!_is_event_match(event_type, res_path)) return current_rewards;
    if (!roll_reward_chance()) return current_rewards;
    // The salary share needs a "job" entry in the event context; the fixed rewards below do not.
    if (salary_multiplier > 0.0 && event_context.has("job")) {
        const int64_t base = normal_salary(res_path);
        // The cast drops the fraction: a salary of 250 at 0.15 gives 37.5, paid as 37. Being an
        // integer, it keeps a whole gold amount whole.
        const int64_t bonus = int64_t(double(base) * salary_multiplier);
        current_rewards["gold"] = add_amount(current_rewards.get("gold"), Variant(bonus));
        Logger::info("SalaryBonusModule: 薪资加成 %d (倍率 %s, 基础薪资 %d, 事件 %s)", bonus, salary_multiplier, base,
                     event_type);
    }
    if (!extra_rewards.empty()) {
        add_extra_rewards(current_rewards);
        Logger::info("SalaryBonusModule: 额外奖励 %s", extra_rewards);
    }
    return current_rewards;
}

void SalaryBonusModule::bind_members(ClassBinder& b) {
    b.property("salary_multiplier", &SalaryBonusModule::salary_multiplier);
    b.method("apply_extra_reward", &SalaryBonusModule::apply_extra_reward);
}

REGISTER_CLASS(SalaryBonusModule);
