#include "game/careers/job_data.h"

void JobData::bind_members(ClassBinder& b) {
    b.property("job_name", &JobData::job_name);
    b.property("type", &JobData::type);
    b.property("working_time", &JobData::working_time);
    b.property("emotion_rate", &JobData::emotion_rate);
    b.property("sleep_rate", &JobData::sleep_rate);
    b.property("self_talk_list", &JobData::self_talk_list);
    b.property("reward", &JobData::reward);
    b.property("reward2", &JobData::reward2);
    b.property("levelup_req", &JobData::levelup_req);
    b.property("level_salary", &JobData::level_salary);
    b.property("efficient_gold_reward", &JobData::efficient_gold_reward);
    b.property("inspired_gold_reward", &JobData::inspired_gold_reward);
    b.property("min_consecutive", &JobData::min_consecutive);
    b.property("job_context", &JobData::job_context);
}

REGISTER_CLASS(JobData);
