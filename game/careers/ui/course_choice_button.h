// A course on the course board: shows the bound course's name and icon, and a press starts a
// free study of it: the requirement is checked, the course's event is registered with
// {"course": path} and the study bag opens.
#pragma once

#include "engine/ui/button.h"
#include "game/careers/course_data.h"

class CourseChoiceButton : public Button {
    OBJ_CLASS(CourseChoiceButton, Button)

public:
    static constexpr const char* SCENE = "scene/course/course_choice_button";
    static constexpr const char* STUDY_BAG = "StudyBag";

    CourseChoiceButton();

    // Path of the bound course; "" when the button is empty.
    String course_res;

    // Binds the course (an empty path keeps the bound one) and draws it.
    void register_button(const String& course_path = "");
    // Shows the course's name and, when set, its icon.
    virtual void update_ui(const Ref<CourseData>& course);
    // Leaves the button without a course: nothing shown, nothing pressed.
    void clear_course();
    // The press of the board button.
    virtual void checkdo_valid_course();
    Ref<CourseData> course_data() const { return course_; }

    // Whether the course's prerequisite holds over the player's course and job ledgers.
    static bool course_requirement_met(const CourseData& course);
    // The refusal of a course whose prerequisite fails: the courses and jobs still short and
    // their progress ("Business basics 12/50"), or the general refusal when the prerequisite
    // is not a plain "and" of ledger thresholds.
    static String requirement_refusal(const CourseData& course);

    static void bind_members(ClassBinder& b);

protected:
    void _pressed() override { on_pressed(); }
    virtual void on_pressed();
    // Registers the event with the context and opens the study bag.
    static void start_study(const String& event_path, const Dictionary& context);

    Ref<CourseData> course_;
};
