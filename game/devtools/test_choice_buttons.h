// The choice-button probe (res://diagnostics/test_choice_buttons): one course choice button in
// its second look and two job choice buttons on the diagnostic stage, each bound in the scene to
// a record of the content and registered at the end of the first frame without a path, so they
// show and act as on the career boards.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/ui/control.h"

class TestChoiceButtons : public Control {
    OBJ_CLASS(TestChoiceButtons, Control)

public:
    static constexpr const char* SCENE = "res://diagnostics/test_choice_buttons";
    static constexpr const char* COURSE = "resource/course/course1";
    static constexpr const char* JOB1 = "resource/job/job1";
    static constexpr const char* JOB2 = "resource/job/job4";

    TestChoiceButtons();

    void _ready() override;
    static void bind_members(ClassBinder&) {}

private:
    Task register_buttons();
};
