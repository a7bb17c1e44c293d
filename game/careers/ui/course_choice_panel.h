// The course board: three rows of course buttons, one per kind (basic, professional, special).
// Each row is redrawn from a random pick of the player's courses of its kind when its timer
// fires; the current lists are saved with the board.
#pragma once

#include <vector>

#include "engine/scene/coroutine.h"
#include "engine/ui/panel_container.h"

class CourseChoiceButton;

class CourseChoicePanel : public PanelContainer {
    OBJ_CLASS(CourseChoicePanel, PanelContainer)

public:
    static constexpr const char* SCENE = "scene/course/course_choice_panel";
    // Row node names and the timers that refresh them, in row order.
    static constexpr const char* ROW_NAMES[3] = {"BasicRow", "ProfessionalRow", "SpecialRow"};
    static constexpr const char* TIMER_NAMES[3] = {"course_update_time1", "course_update_time2", "course_update_time3"};

    CourseChoicePanel();

    Array current_basic_course_list{"resource/course/course1", "resource/course/course2", "resource/course/course3"};
    Array current_professional_course_list{"resource/course/course13", "resource/course/course14",
                                           "resource/course/course15", "resource/course/course16"};
    Array current_special_course_list{"resource/course/course33", "resource/course/course34"};

    // Draw a new row from the player's courses of that kind; buttons beyond the courses of the
    // kind are left empty.
    void update_ccb_basic_list();
    void update_ccb_professional_list();
    void update_ccb_special_list();
    // Registers every button from the current lists.
    void load_course_ui();

    // The buttons of a row (0 basic, 1 professional, 2 special), as collected at start.
    const std::vector<CourseChoiceButton*>& row_buttons(int row) const { return rows_[row]; }

    Dictionary get_save_data() const;
    void load_save_data(const Dictionary& data);

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    Task connect_timers();
    void refresh_row(int row);
    Array& row_list(int row);
    void register_row(int row);

    std::vector<CourseChoiceButton*> rows_[3];
};
