/*
 * Tracks the held job and its run of finished shifts, and announces changes to listeners.
 * start_job loads the record through set_current_job_res and zeroes the count, finish_job raises
 * it, and both emit last, when the new state is in place.
 */
#include "game/characters/current_job.h"

#include "engine/scene/scene_registry.h"
#include "game/characters/ledger_index.h"
#include "game/simulation/services/cached_record.h"

CurrentJob::CurrentJob() { join_save_group(this, SCENE); }

// Leaves the count alone, so setting both saved properties gives the same result in either order.
void CurrentJob::set_current_job_res(const String& path) {
    job_res_ = path;
    current_job_data = cached_record<JobData>(path);
}

void CurrentJob::start_job(const String& job_path) {
    // Without this return, starting the held job again would reset the run of shifts to 0.
    if (job_path == job_res_) return;
    set_current_job_res(job_path);
    current_consecutive = 0;
    emit("update_start_job", job_path);
}

// The argument is ignored: the shift counts for job_res_, and that path is announced.
void CurrentJob::finish_job(const String&) {
    current_consecutive += 1;
    emit("update_finish_job", job_res_);
}

Dictionary CurrentJob::get_save_data() const {
    Dictionary record = ledger_save_record("player.current_job");
    record["current_job_res"] = job_res_;
    record["current_consecutive"] = current_consecutive;
    return record;
}

void CurrentJob::bind_members(ClassBinder& b) {
    b.property("current_job_res", &CurrentJob::current_job_res, &CurrentJob::set_current_job_res);
    b.property("current_consecutive", &CurrentJob::current_consecutive);
    b.method("start_job", &CurrentJob::start_job);
    b.method("finish_job", &CurrentJob::finish_job);
    b.method("get_save_data", &CurrentJob::get_save_data);
    b.signal("update_start_job");
    b.signal("update_finish_job");
}

REGISTER_CLASS(CurrentJob);
REGISTER_SCENE(CurrentJob::SCENE, false, [] { return static_cast<Node*>(new CurrentJob()); });
