/*
 * Shortens job events with the rate arithmetic of StudyBoostModule, after the record has been
 * found and its kind has passed the filter. Rates are matched against job_name just as the record
 * holds it, with no translation step.
 */
#include "game/items/buff_modules/work_speed_boost_module.h"

#include "game/careers/job_data.h"
#include "game/items/buff_info.h"
#include "game/items/buff_modules/module_records.h"
#include "game/items/buff_modules/study_boost_module.h"
#include "game/simulation/services/logger.h"

double WorkSpeedBoostModule::apply_time_modifier(BuffInfo*, const String&, const String& res_path, double base_time) {
    Ref<JobData> job = module_record<JobData>(res_path);
    if (job.is_null()) return base_time;
    if (!job_type_filter.empty() && !job_type_filter.has(Variant(job->type))) return base_time;
    // A global 10 and a keyed 15 make 25, so 8 becomes 6. With no matching key only the global
    // rate counts, and a total of 0 or less returns base_time itself, which also keeps the log
    // quiet.
    const double h = StudyBoostModule::boosted(
        base_time, StudyBoostModule::total_rate(global_boost_rate, job_boost_rates, job->job_name));
    if (h != base_time) Logger::debug("WorkSpeedBoostModule: %s 工作时长 %s -> %s", job->job_name, base_time, h);
    return h;
}

void WorkSpeedBoostModule::bind_members(ClassBinder& b) {
    b.property("job_boost_rates", &WorkSpeedBoostModule::job_boost_rates);
    b.property("global_boost_rate", &WorkSpeedBoostModule::global_boost_rate);
    b.property("job_type_filter", &WorkSpeedBoostModule::job_type_filter);
    b.method("apply_time_modifier", &WorkSpeedBoostModule::apply_time_modifier);
}

REGISTER_CLASS(WorkSpeedBoostModule);
