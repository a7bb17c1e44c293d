// A course the player studies for points (0 to 100): its kind, what must hold to study it, the
// event a study runs, the lines and quiz questions of a study, and what completing it grants.
// A course is named everywhere by its record path.
#pragma once

#include "engine/scene/resource.h"

class CourseData : public Resource {
    OBJ_CLASS(CourseData, Resource)

public:
    static constexpr const char* BASIC = "基础课程";
    static constexpr const char* PROFESSIONAL = "专业课程";
    static constexpr const char* SPECIAL = "特殊课程";
    // The kinds in the order the course screens show them, and their titles there.
    static constexpr const char* KINDS[3] = {BASIC, PROFESSIONAL, SPECIAL};
    static constexpr const char* KIND_TITLES[3] = {"COURSE_KIND_BASIC", "COURSE_KIND_PROFESSIONAL",
                                                   "COURSE_KIND_SPECIAL"};
    // The place of a kind in KINDS; -1 for any other text.
    static int kind_index(const String& type);

    String cid;
    String type;         // BASIC, PROFESSIONAL or SPECIAL
    String icon;         // picture path, may be empty
    String description;  // translation key, shown as the requirement text; may be empty
    String course_name;  // translation key
    // Condition over `course_progress` and `job_progress` that must hold to study it.
    String prerequisite;
    Array self_talk_list;    // dialogue record paths said while studying
    Array question_list;     // dialogue record paths of the quiz questions
    String bind_event;       // event record path a study on the course board runs
    String complete_achi;    // achievement key granted at 100 points, may be empty
    String complete_reward;  // item id given once with that achievement

    static void bind_members(ClassBinder& b);
};
