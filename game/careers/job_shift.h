// Starting a shift of a job: the job event context, the checks before taking a job, and the
// hand-over of the job's event to the work bag.
#pragma once

#include "engine/core/variant.h"
#include "game/careers/job_data.h"

class Node;

class JobShift {
public:
    JobShift() = delete;

    static constexpr const char* WORK_BAG = "WorkBag";
    static constexpr int64_t WARNING_STYLE = 2;

    // "job", "context_job_req", "job_level2", "job_level3", then the job's perk keys (keys
    // already present win).
    static Dictionary make_context(const Ref<JobData>& job, const String& level);
    // Whether the shift after `consecutive` finished ones is a cycle shift of the job.
    static bool is_cycle_shift(int64_t consecutive, int64_t min_consecutive);

    // Registers the job's event with its context at the job's level now and opens the work bag;
    // false (with a log line) when there is no player or the job or its event is missing.
    static bool start_shift(const String& job_path);
    // The job button of an offer: the held job starts a shift at once; another job is refused
    // while the held one has not been worked min_consecutive shifts in a row, or when its
    // prerequisite fails, each with a warning; otherwise its shift starts. `near` finds the
    // warning panel when the interface has none of its own. Returns whether a shift started.
    static bool checkdo_start_job(const String& job_path, Node* near = nullptr);
    // Shows a warning in the urgent look: the interface's warning panel, else the first one
    // among `near` and its ancestors' children; logged when there is none.
    static void show_warning(const String& text, Node* near);
};
