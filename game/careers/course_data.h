// A training course: its kind, the lines the player says while studying and what completing it
// grants.
#pragma once

#include "engine/scene/resource.h"

class CourseData : public Resource {
    OBJ_CLASS(CourseData, Resource)

public:
    String course_name;  // translation key
    String type;         // "基础课程", "专业课程" or "特殊课程"
    Array self_talk_list;  // dialogue record paths
    String complete_achi;  // achievement key, may be empty
    String complete_reward;  // item id

    static void bind_members(ClassBinder& b);
};
