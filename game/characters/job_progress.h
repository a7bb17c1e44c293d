// The player's job ledger: points per job, which decide the job's level and salary.
#pragma once

#include "engine/scene/node.h"

class JobProgress : public Node {
    OBJ_CLASS(JobProgress, Node)

public:
    String jp_res = "resource/job/job_progress";

    Dictionary& job_progress() const;
    void set_job_progress(const Dictionary& d) { progress_ = d; }
    void add_point(const Dictionary& job_point);
    // The job's level key by its points ("level1" when no threshold is reached).
    String get_job_level(const String& job_path);
    // The salary of the job's current level without multipliers; -1 for "".
    int64_t get_job_normal_salary(const String& job_path);

    static void bind_members(ClassBinder& b);

private:
    mutable Dictionary progress_;
};
