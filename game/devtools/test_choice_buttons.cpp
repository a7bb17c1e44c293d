/*
 * Builds the stage and the centred row of buttons, and registers the buttons in a later step. The
 * constructor instantiates them from their scenes, sets the record each one stands for and adds
 * them to the row. The task started in _ready finds them again by node path and calls
 * register_button. The names given in the constructor therefore have to match the paths in the
 * task, because a button that is not found is skipped without a message.
 */
#include "game/devtools/test_choice_buttons.h"

#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/center_container.h"
#include "game/careers/ui/course_choice_button.h"
#include "game/careers/ui/job_choice_button.h"
#include "game/characters/player.h"
#include "game/devtools/diagnostic_stage.h"
#include "game/interface/game_theme.h"

REGISTER_CLASS(TestChoiceButtons);

namespace {

Node* make_probe_stage() {
    Node2D* world = diagnostic_stage::clock_world();
    world->add_child(Player::create());
    diagnostic_stage::Stage stage = diagnostic_stage::with_interface(world);
    diagnostic_stage::add_backdrop(stage.ui);
    stage.ui->add_child(new TestChoiceButtons());
    diagnostic_stage::add_dialogs(stage.ui);
    return world;
}

}  // namespace

REGISTER_SCENE(TestChoiceButtons::SCENE, false, make_probe_stage);

TestChoiceButtons::TestChoiceButtons() {
    set_name("TestChoiceButtons");
    set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    // This control and the centre container cover the whole screen, so both ignore the mouse and
    // leave clicks to the buttons and to whatever lies behind them.
    set_mouse_filter(MOUSE_FILTER_IGNORE);
    auto* center = create_child<CenterContainer>("Center");
    center->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    center->set_mouse_filter(MOUSE_FILTER_IGNORE);
    auto* row = center->create_child<HBoxContainer>("Row");
    row->add_theme_constant_override("separation", 24);

    auto* course = dynamic_cast<CourseChoiceButton*>(SceneRegistry::instantiate(CourseChoiceButton::SCENE));
    if (course) {
        course->set_name("CourseChoiceButtonStyle2");
        // The second look: the accent button of the theme.
        course->set_theme_type_variation(GameTheme::ACCENT_BUTTON);
        course->course_res = COURSE;
        course->set_v_size_flags(SIZE_SHRINK_CENTER);
        row->add_child(course);
    }
    // Pairs a node name with its record. A further job button needs an entry here and its path in
    // register_buttons, or it would be shown without being registered.
    for (auto [name, path] : {std::pair{"JobChoiceButton", JOB1}, std::pair{"JobChoiceButton2", JOB2}}) {
        auto* job = dynamic_cast<JobChoiceButton*>(SceneRegistry::instantiate(JobChoiceButton::SCENE));
        if (!job) continue;
        job->set_name(name);
        job->job_path = path;
        row->add_child(job);
    }
}

void TestChoiceButtons::_ready() { start_task(this, register_buttons()); }

Task TestChoiceButtons::register_buttons() {
    // At the end of the first frame, when the whole stage has started.
    co_await next_frame();
    if (auto* course = get_node_as<CourseChoiceButton>("Center/Row/CourseChoiceButtonStyle2")) course->register_button();
    for (const char* name : {"Center/Row/JobChoiceButton", "Center/Row/JobChoiceButton2"})
        if (auto* job = get_node_as<JobChoiceButton>(name)) job->register_button();
}
