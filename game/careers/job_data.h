// A job the player can take: its kind and texts, what it asks and grants, working hours by
// efficiency, need rates at work, salary by level, the event a shift runs, the look at work and
// the perk keys its events carry. Its record path is its identity everywhere.
#pragma once

#include "engine/scene/resource.h"

class JobData : public Resource {
    OBJ_CLASS(JobData, Resource)

public:
    // The three kinds of job, as the table writes them.
    static constexpr const char* BASIC = "普通工作";
    static constexpr const char* PROFESSIONAL = "专业工作";
    static constexpr const char* SPECIAL = "特殊工作";

    String jid;
    String type;
    String job_name;         // translation key
    String icon;             // picture path
    Dictionary description;  // "requirement", "skill": translation keys
    double appear_chance = 0.0;
    String prerequisite;        // condition over course_progress, job_progress, workout_time
    Dictionary reward;          // granted by "context_reward"
    Dictionary reward2;         // granted at every payday before the pay
    Dictionary self_talk_list;  // "effective", "normal", "inefficient", "inspired" -> dialogue paths
    Dictionary working_time;    // efficiency rating -> game hours
    Dictionary level_salary;    // "level1".."level3" -> gold per shift
    Dictionary levelup_req;     // "level2", "level3" -> job points
    double emotion_rate = 0.0;
    double sleep_rate = 0.0;
    int64_t efficient_gold_reward = 0;
    int64_t inspired_gold_reward = 0;
    int64_t min_consecutive = 0;
    String bind_event;  // event record path of a shift
    String player_skin;
    String player_animation;
    String job_background;   // work backdrop layout
    Dictionary job_context;  // job perk keys

    // The level for a number of job points: the key whose requirement is the largest one not
    // above the points (the later key on a tie), "level1" when none is reached.
    String get_level(int64_t points) const;
    // Whether a saved path names a job record inside the content root; logs the ones dropped.
    static bool is_job_record(const String& path, const char* owner);

    static void bind_members(ClassBinder& b);
};
