#include "game/careers/course_data.h"

void CourseData::bind_members(ClassBinder& b) {
    b.property("course_name", &CourseData::course_name);
    b.property("type", &CourseData::type);
    b.property("self_talk_list", &CourseData::self_talk_list);
    b.property("complete_achi", &CourseData::complete_achi);
    b.property("complete_reward", &CourseData::complete_reward);
}

REGISTER_CLASS(CourseData);
