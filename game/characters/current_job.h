// The job the player holds and how many shifts in a row it has worked.
#pragma once

#include "engine/scene/node.h"
#include "game/careers/job_data.h"

class CurrentJob : public Node {
    OBJ_CLASS(CurrentJob, Node)

public:
    static constexpr const char* SCENE = "scene/character/current_job";

    Ref<JobData> current_job_data;
    int64_t current_consecutive = 0;

    CurrentJob();

    const String& current_job_res() const { return job_res_; }
    // Also loads current_job_data (null for "").
    void set_current_job_res(const String& path);
    // Holds the job with a count of 0 and announces update_start_job; the job already held
    // changes nothing; "" leaves the job.
    void start_job(const String& job_path);
    // One more shift finished at the held job; announces update_finish_job with its path.
    void finish_job(const String& job_path);

    // Proxy record "player.current_job".
    Dictionary get_save_data() const;

    static void bind_members(ClassBinder& b);

private:
    String job_res_;
};
