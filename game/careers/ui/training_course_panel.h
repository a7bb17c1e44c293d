// The training course panel: one paid training button for every course of the player's ledger,
// in a grid per kind.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/ui/panel_container.h"

class TrainingCoursePanel : public PanelContainer {
    OBJ_CLASS(TrainingCoursePanel, PanelContainer)

public:
    static constexpr const char* SCENE = "scene/course/training_course_panel";
    static constexpr const char* GRID_NAMES[3] = {"BasicGrid", "ProfessionalGrid", "SpecialGrid"};

    TrainingCoursePanel();

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    Task fill();
};
