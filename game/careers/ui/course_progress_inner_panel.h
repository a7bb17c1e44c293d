// One kind's list of the course progress panel (basic, professional or special): an entry per
// course it was given.
#pragma once

#include "engine/ui/scroll_container.h"

class CourseProgressInnerPanel : public ScrollContainer {
    OBJ_CLASS(CourseProgressInnerPanel, ScrollContainer)

public:
    static constexpr const char* SCENE = "scene/course/course_progress_inner_panel";

    // Adds one entry per course of {path: points}; returns path -> entry.
    Dictionary register_uis(const Dictionary& course_points);

    static void bind_members(ClassBinder& b);
};
