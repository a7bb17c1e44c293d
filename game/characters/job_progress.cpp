#include "game/characters/job_progress.h"

#include "game/careers/job_data.h"
#include "game/characters/ledger_index.h"
#include "game/simulation/services/cached_record.h"
#include "game/simulation/utils/filter_utils.h"

Dictionary& JobProgress::job_progress() const {
    if (progress_.empty()) {
        Dictionary index = read_ledger_index(jp_res);
        for (const auto& [k, v] : index) progress_[k] = v.to_int();
    }
    return progress_;
}

void JobProgress::add_point(const Dictionary& job_point) {
    Dictionary& ledger = job_progress();
    for (const auto& [path, pts] : job_point) ledger[path] = ledger.get(path, 0).to_int() + pts.to_int();
}

String JobProgress::get_job_level(const String& job_path) {
    Ref<JobData> job = cached_record<JobData>(job_path);
    if (job.is_null()) return "level1";
    Variant level = FilterUtils::get_floor_key(job->levelup_req,
                                               double(job_progress().get(job_path, 0).to_int()), "level1");
    return level.is_nil() ? String("level1") : level.to_string();
}

int64_t JobProgress::get_job_normal_salary(const String& job_path) {
    if (job_path.empty()) return -1;
    Ref<JobData> job = cached_record<JobData>(job_path);
    if (job.is_null()) return -1;
    return job->level_salary.get(get_job_level(job_path), 0).to_int();
}

void JobProgress::bind_members(ClassBinder& b) {
    b.property("job_progress", &JobProgress::job_progress, &JobProgress::set_job_progress);
    b.method("add_point", &JobProgress::add_point);
    b.method("get_job_normal_salary", &JobProgress::get_job_normal_salary);
}

REGISTER_CLASS(JobProgress);
