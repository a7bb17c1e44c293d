/*
 * Reads a number from the current job's context and makes it the player's inspiration chance.
 * Without a player, a job record or the key, the chance stays as it is.
 */
#include "game/items/buff_modules/inspire_chance_modifier_module.h"

#include "game/characters/current_job.h"
#include "game/characters/player.h"
#include "game/simulation/services/logger.h"

void InspireChanceModifierModule::apply(BuffInfo*) {
    Player* player = Player::current();
    if (!player) return;
    CurrentJob* job = player->current_job();
    if (!job || !job->current_job_data || !job->current_job_data->job_context.has(DRINK_INSPIRE_JOB_CONTEXT_KEY))
        return;
    const Variant value = job->current_job_data->job_context.get(DRINK_INSPIRE_JOB_CONTEXT_KEY);
    // A value of another type is logged as an error and not converted, so the old chance survives.
    if (!value.is_num()) {
        Logger::error("InspireChanceModifierModule: %s 的类型 %s 不是数字", DRINK_INSPIRE_JOB_CONTEXT_KEY,
                      Variant::type_name(value.get_type()));
        return;
    }
    // Assigned, not added, so applying it again does not pile up.
    player->inspire_chance = value.to_float();
    Logger::info("InspireChanceModifierModule: 灵感几率设为 %s", player->inspire_chance);
}

void InspireChanceModifierModule::bind_members(ClassBinder& b) {
    b.property("default_inspire_chance", &InspireChanceModifierModule::default_inspire_chance);
}

REGISTER_CLASS(InspireChanceModifierModule);
