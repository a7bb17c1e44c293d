// The job the player holds and how many shifts in a row it has worked.
#pragma once

#include "engine/scene/node.h"
#include "game/careers/job_data.h"

class CurrentJob : public Node {
    OBJ_CLASS(CurrentJob, Node)

public:
    Ref<JobData> current_job_data;
    int64_t current_consecutive = 0;

    const String& current_job_res() const { return job_res_; }
    // Also loads current_job_data (null for "").
    void set_current_job_res(const String& path);
    // Holds the job; the count restarts only when the job changes; "" leaves the job.
    void start_job(const String& job_path);
    void finish_job(const String& job_path);

    static void bind_members(ClassBinder& b);

private:
    String job_res_;
};
