// The course progress panel: every course of the player's ledger with its points, in three
// tabs by kind, redrawn whenever the ledger announces new points.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/ui/panel_container.h"

class CourseProgressInnerPanel;

class CourseProgressPanel : public PanelContainer {
    OBJ_CLASS(CourseProgressPanel, PanelContainer)

public:
    static constexpr const char* SCENE = "scene/course/course_progress_panel";
    static constexpr const char* INNER_NAMES[3] = {"BasicPanel", "ProfessionalPanel", "SpecialPanel"};

    CourseProgressPanel();

    // Course path -> entry, filled one frame after start.
    Dictionary entries;

    // The inner panel of a course kind, null for an unknown kind.
    CourseProgressInnerPanel* inner_panel_for(const String& type) const;
    // Redraws the entry of every course of {path: points}.
    void on_course_progress_updated(const Dictionary& course_points);

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    Task fill();
};
