/*
 * Turns job points into a level key, tests whether a saved path names a job record, and binds the
 * record's fields under their member names.
 */
#include "game/careers/job_data.h"

#include "game/simulation/services/cached_record.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/utils/filter_utils.h"

String JobData::get_level(int64_t points) const {
    // If level2 needs 10 points and level3 needs 30, then 25 points give "level2" and 5 give
    // "level1". The nil test below makes sure a level name is returned even if the lookup yields
    // nothing.
    Variant level = FilterUtils::get_floor_key(levelup_req, double(points), "level1");
    return level.is_nil() ? String("level1") : level.to_string();
}

// Only reports the result; removing the entry is left to the caller. The owner text serves as the
// log tag, so the message tells whose save held the path.
bool JobData::is_job_record(const String& path, const char* owner) {
    if (cached_record<JobData>(path).is_valid()) return true;
    Logger::warn("[%s] saved job \"%s\" names no job record, dropped", owner, path);
    return false;
}

// A new field needs its own line here before it can be reached by name.
void JobData::bind_members(ClassBinder& b) {
    b.property("jid", &JobData::jid);
    b.property("type", &JobData::type);
    b.property("job_name", &JobData::job_name);
    b.property("icon", &JobData::icon);
    b.property("description", &JobData::description);
    b.property("appear_chance", &JobData::appear_chance);
    b.property("prerequisite", &JobData::prerequisite);
    b.property("reward", &JobData::reward);
    b.property("reward2", &JobData::reward2);
    b.property("self_talk_list", &JobData::self_talk_list);
    b.property("working_time", &JobData::working_time);
    b.property("level_salary", &JobData::level_salary);
    b.property("levelup_req", &JobData::levelup_req);
    b.property("emotion_rate", &JobData::emotion_rate);
    b.property("sleep_rate", &JobData::sleep_rate);
    b.property("efficient_gold_reward", &JobData::efficient_gold_reward);
    b.property("inspired_gold_reward", &JobData::inspired_gold_reward);
    b.property("min_consecutive", &JobData::min_consecutive);
    b.property("bind_event", &JobData::bind_event);
    b.property("player_skin", &JobData::player_skin);
    b.property("player_animation", &JobData::player_animation);
    b.property("job_background", &JobData::job_background);
    b.property("job_context", &JobData::job_context);
}

REGISTER_CLASS(JobData);
