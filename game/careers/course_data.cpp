/*
 * Maps a course kind to its position in the display order and binds the record's fields as
 * properties by name.
 */
#include "game/careers/course_data.h"

int CourseData::kind_index(const String& type) {
    // The bound must match the length of KINDS. The result also indexes KIND_TITLES: PROFESSIONAL
    // gives 1, an empty type -1, which callers must test before indexing.
    for (int i = 0; i < 3; ++i)
        if (type == KINDS[i]) return i;
    return -1;
}

void CourseData::bind_members(ClassBinder& b) {
    b.property("cid", &CourseData::cid);
    b.property("type", &CourseData::type);
    b.property("icon", &CourseData::icon);
    b.property("description", &CourseData::description);
    b.property("course_name", &CourseData::course_name);
    b.property("prerequisite", &CourseData::prerequisite);
    b.property("self_talk_list", &CourseData::self_talk_list);
    b.property("question_list", &CourseData::question_list);
    b.property("bind_event", &CourseData::bind_event);
    b.property("complete_achi", &CourseData::complete_achi);
    b.property("complete_reward", &CourseData::complete_reward);
}

REGISTER_CLASS(CourseData);
