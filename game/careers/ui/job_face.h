// The summary of a job that its offer on the board and the current job panel both show: icon,
// name, level icon, salary and the severity of its emotion and sleep rates. Parts are found by
// unique name under the root that holds them.
#pragma once

#include "engine/ui/control.h"
#include "game/careers/job_data.h"

class JobFace {
public:
    JobFace() = delete;

    // Adds the parts "job_icon", "job_name_label", "level_icon", "salary_label",
    // "emotion_label" and "sleep_label" under parent, owned by owner.
    static Control* build(Control* parent, Node* owner);
    // Draws the job at the level; the salary is the level's salary times the salary multiplier.
    static void draw(const Node* owner, const Ref<JobData>& job, const String& level);
    // The salary shown for the level: level_salary x salary multiplier, as a whole number.
    static int64_t shown_salary(const Ref<JobData>& job, const String& level);
};
