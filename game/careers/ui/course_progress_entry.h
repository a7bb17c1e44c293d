// One course in the course progress panel: its name, icon, requirement text, a bar at its points
// and the points as a percentage; the description button shows the requirement in a box.
#pragma once

#include "engine/ui/panel_container.h"
#include "game/careers/course_data.h"

class CourseProgressEntry : public PanelContainer {
    OBJ_CLASS(CourseProgressEntry, PanelContainer)

public:
    static constexpr const char* SCENE = "scene/course/course_progress_entry";

    CourseProgressEntry();

    String course_res;

    // Binds the entry to the one course of {path: points} and draws it.
    void register_ui(const Dictionary& course_point);
    // Redraws the points of {path: points}.
    void update_ui(const Dictionary& course_point);
    void on_description_pressed();

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    Ref<CourseData> course_;
};
