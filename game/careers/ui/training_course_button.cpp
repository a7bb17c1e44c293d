/*
 * Sells a course in two steps: a press only asks for confirmation, and the confirmed answer checks
 * the gold and then the requirement before start_study gets the course and its fee. A refusal
 * shows a message without callbacks and ends the attempt. The same course_cost feeds the label,
 * the question, the check and the event; no gold is taken here.
 */
#include "game/careers/ui/training_course_button.h"

#include "engine/core/translation.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/label.h"
#include "game/characters/player.h"
#include "game/interface/game_theme.h"
#include "game/interface/menu_manager.h"
#include "game/interface/warning_text.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"

void TrainingCourseButton::update_ui(const Ref<CourseData>& course) {
    CourseChoiceButton::update_ui(course);
    if (auto* fee = dynamic_cast<Label*>(find_child("FeeLabel"))) fee->set_text(format("%d", course_cost));
}

void TrainingCourseButton::on_pressed() {
    // The answers come back by method name, so both names must stay bound in bind_members.
    if (MenuManager* menu = MenuManager::get())
        menu->show_onetime_confirm_panel(format(tr(WarningText::confirm_training_course), course_cost), this,
                                         "on_confirm_training", "on_deny_training");
}

void TrainingCourseButton::on_confirm_training() { checkdo_valid_course(); }

void TrainingCourseButton::checkdo_valid_course() {
    GameSystem* gs = GameSystem::get();
    Player* player = Player::current();
    MenuManager* menu = MenuManager::get();
    // Checked after the confirmation, as the gold may have changed while the question was open.
    // Having exactly the fee is enough: 100 gold passes a cost of 100, 99 does not.
    if (!player || player->current_gold() < course_cost) {
        if (menu) menu->show_onetime_confirm_panel(WarningText::not_enough_money_text, nullptr, "", "");
        return;
    }
    if (!gs->game_logic.get() || course_.is_null()) return;
    // Comes after the null test because the course is dereferenced, and after the gold, so a
    // player short of both sees the money message.
    if (!course_requirement_met(*course_)) {
        if (menu) menu->show_onetime_confirm_panel(requirement_refusal(*course_), nullptr, "", "");
        return;
    }
    start_study(course_event_res, Dictionary{{"course", course_res}, {"course_cost", course_cost}});
}

void TrainingCourseButton::bind_members(ClassBinder& b) {
    b.property("course_event_res", &TrainingCourseButton::course_event_res);
    b.property("course_cost", &TrainingCourseButton::course_cost);
    b.method("on_confirm_training", &TrainingCourseButton::on_confirm_training);
    b.method("on_deny_training", &TrainingCourseButton::on_deny_training);
}

REGISTER_CLASS(TrainingCourseButton);

REGISTER_SCENE(TrainingCourseButton::SCENE, false, [] {
    auto* button = new TrainingCourseButton();
    button->set_name("TrainingCourseButton");
    button->set_custom_minimum_size({200, 64});
    auto* fee = new Label();
    fee->set_name("FeeLabel");
    fee->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    fee->set_anchors_and_offsets_preset(Control::PRESET_TOP_RIGHT);
    // Offsets count from the right edge, so the label spans 48 units and ends 8 before the edge.
    // It ignores the mouse to let presses on the fee reach the button.
    fee->set_offset(SIDE_LEFT, -56);
    fee->set_offset(SIDE_RIGHT, -8);
    fee->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    button->add_child(fee);
    return static_cast<Node*>(button);
});
