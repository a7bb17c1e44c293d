/*
 * Keeps points per job path in a lazily read index and works out level and salary from them when
 * asked. Points live only in the ledger, while the level requirements and salaries come from the
 * JobData records, so a change of points shows in the next level or salary query with nothing to
 * refresh.
 */
#include "game/characters/job_progress.h"

#include "engine/scene/scene_registry.h"
#include "game/careers/job_data.h"
#include "game/characters/ledger_index.h"
#include "game/simulation/services/cached_record.h"

JobProgress::JobProgress() { join_save_group(this, SCENE); }

// Gives a reference to the ledger itself, so the methods below write straight into it.
Dictionary& JobProgress::job_progress() const { return progress_.get(jp_res); }

// A list that has been filled is not rebuilt, so a job that add_point brings in later does not
// appear in it.
Array JobProgress::basic_job_list() { return ledger_paths_of_kind<JobData>(job_progress(), JobData::BASIC, basic_); }
Array JobProgress::professional_job_list() {
    return ledger_paths_of_kind<JobData>(job_progress(), JobData::PROFESSIONAL, professional_);
}
Array JobProgress::special_job_list() {
    return ledger_paths_of_kind<JobData>(job_progress(), JobData::SPECIAL, special_);
}

void JobProgress::add_point(const Dictionary& job_point) {
    Dictionary& ledger = job_progress();
    // Sums are held to the int64 range by add_points; negative points lower the total.
    for (const auto& [path, pts] : job_point) ledger[path] = add_points(ledger.get(path, 0).to_int(), pts.to_int());
}

void JobProgress::cheat_add_point(int64_t points) {
    Dictionary& ledger = job_progress();
    for (const Variant& path : ledger.keys()) ledger[path] = add_points(ledger.get(path, 0).to_int(), points);
}

String JobProgress::get_job_level(const String& job_path) {
    Ref<JobData> job = cached_record<JobData>(job_path);
    // A record that can't be loaded gives the lowest level and not an error.
    if (job.is_null()) return "level1";
    return job->get_level(job_progress().get(job_path, 0).to_int());
}

int64_t JobProgress::get_job_normal_salary(const String& job_path) {
    if (job_path.empty()) return -1;
    Ref<JobData> job = cached_record<JobData>(job_path);
    // Checked before the level is asked for, as get_job_level would answer "level1" for a missing
    // record and hide the failure.
    if (job.is_null()) return -1;
    // A level without a salary entry gives 0, which differs from the -1 of an unknown job.
    return job->level_salary.get(get_job_level(job_path), 0).to_int();
}

Dictionary JobProgress::get_save_data() const {
    Dictionary record = ledger_save_record("player.job_progress");
    // The points travel beside the proxy keys, under the name that bind_members makes settable.
    record["job_progress"] = job_progress();
    return record;
}

void JobProgress::bind_members(ClassBinder& b) {
    b.property("job_progress", &JobProgress::job_progress, &JobProgress::set_job_progress);
    b.method("basic_job_list", &JobProgress::basic_job_list);
    b.method("professional_job_list", &JobProgress::professional_job_list);
    b.method("special_job_list", &JobProgress::special_job_list);
    b.method("add_point", &JobProgress::add_point);
    b.method("cheat_add_point", &JobProgress::cheat_add_point);
    b.method("get_job_level", &JobProgress::get_job_level);
    b.method("get_job_normal_salary", &JobProgress::get_job_normal_salary);
    b.method("get_save_data", &JobProgress::get_save_data);
}

REGISTER_CLASS(JobProgress);
REGISTER_SCENE(JobProgress::SCENE, false, [] { return static_cast<Node*>(new JobProgress()); });
