// A job the player can take: its working hours by efficiency, need rates at work, salary levels,
// rewards and the perk keys its events carry.
#pragma once

#include "engine/scene/resource.h"

class JobData : public Resource {
    OBJ_CLASS(JobData, Resource)

public:
    String job_name;  // translation key
    String type;      // "普通工作", "专业工作" or "特殊工作"
    Dictionary working_time;  // efficiency rating -> hours
    double emotion_rate = 0.0;
    double sleep_rate = 0.0;
    Dictionary self_talk_list;  // rating or "inspired" -> dialogue record paths
    Dictionary reward;
    Dictionary reward2;
    Dictionary levelup_req;   // level key -> progress threshold
    Dictionary level_salary;  // level key -> salary
    int64_t efficient_gold_reward = 0;
    int64_t inspired_gold_reward = 0;
    int64_t min_consecutive = 0;
    Dictionary job_context;  // job perk keys

    static void bind_members(ClassBinder& b);
};
