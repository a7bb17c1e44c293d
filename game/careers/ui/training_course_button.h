// A course of the training course panel: the same course button, with its fee shown. A press
// asks to pay the fee; on confirmation the gold and the requirement are checked and the
// training event is registered with the course and its cost, which the player pays once the
// bag's start queues the event.
#pragma once

#include "game/careers/ui/course_choice_button.h"

class Label;

class TrainingCourseButton : public CourseChoiceButton {
    OBJ_CLASS(TrainingCourseButton, CourseChoiceButton)

public:
    static constexpr const char* SCENE = "scene/course/training_course_button";

    String course_event_res = "resource/event/event6";
    int64_t course_cost = 100;

    void update_ui(const Ref<CourseData>& course) override;
    // The confirmed press: gold, then the requirement, then the study.
    void checkdo_valid_course() override;
    void on_confirm_training();
    void on_deny_training() {}

    static void bind_members(ClassBinder& b);

protected:
    void on_pressed() override;
};
