/*
 * Presents one job offer as a card whose drawing is shared with the current job panel through
 * JobFace. register_button() is the entry point: it settles the path, draws the record and, on its
 * first call, connects the three buttons. The buttons then work from the stored state, job_path
 * for taking the job and job_data for the two text boxes. Nothing here listens for changes, so a
 * new level shows only after another register_button() or update_ui().
 */
#include "game/careers/ui/job_choice_button.h"

#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "game/careers/job_shift.h"
#include "game/careers/ui/job_face.h"
#include "game/characters/job_progress.h"
#include "game/characters/player.h"
#include "game/interface/game_theme.h"
#include "game/interface/menu_manager.h"
#include "game/interface/widget_layout.h"
#include "game/simulation/services/cached_record.h"

using widget_layout::part;
using widget_layout::unique;

namespace {

// Without a player or a job ledger, the job counts as "level1".
String level_now(const String& path) {
    Player* player = Player::current();
    JobProgress* ledger = player ? player->job_progress() : nullptr;
    return ledger ? ledger->get_job_level(path) : String("level1");
}

void show_box(const String& text) {
    if (MenuManager* menu = MenuManager::get()) menu->show_onetime_confirm_panel(text, nullptr, "", "");
}

}  // namespace

void JobChoiceButton::register_button(const String& path) {
    // An empty argument keeps the current path, so calling it without one simply redraws the same
    // offer.
    if (!path.empty()) job_path = path;
    update_ui(cached_record<JobData>(job_path));
    // The card can be registered again for a redraw or another job. Without this flag each call
    // would try to connect the buttons once more.
    if (wired_) return;
    wired_ = true;
    // Pairs a part name from the scene factory with a method name from bind_members(); both sides
    // must be changed together.
    const std::pair<const char*, const char*> buttons[] = {
        {"job_button", "checkdo_start_job"}, {"desc_button", "show_job_desc"}, {"skill_button", "show_job_skill"}};
    for (const auto& [name, method] : buttons)
        if (auto* button = unique<Button>(this, name)) button->connect("pressed", Callable(this, method));
}

// A null record is stored but not drawn: the old face remains, while the two text buttons do
// nothing.
void JobChoiceButton::update_ui(const Ref<JobData>& job) {
    job_data = job;
    if (job.is_valid()) JobFace::draw(this, job, level_now(job_path));
}

// Passes the path and the card itself on to JobShift, which handles the rest; the current job
// panel calls start_shift() instead.
void JobChoiceButton::checkdo_start_job() { JobShift::checkdo_start_job(job_path, this); }

void JobChoiceButton::show_job_desc() {
    if (job_data.is_valid()) show_box(job_data->description.get("requirement", "").to_string());
}

void JobChoiceButton::show_job_skill() {
    if (job_data.is_valid()) show_box(job_data->description.get("skill", "").to_string());
}

void JobChoiceButton::bind_members(ClassBinder& b) {
    b.property("job_path", &JobChoiceButton::job_path);
    b.method("register_button", &JobChoiceButton::register_button);
    b.method("checkdo_start_job", &JobChoiceButton::checkdo_start_job);
    b.method("show_job_desc", &JobChoiceButton::show_job_desc);
    b.method("show_job_skill", &JobChoiceButton::show_job_skill);
}

REGISTER_CLASS(JobChoiceButton);

namespace {

Node* make_job_choice_button() {
    auto* card = new JobChoiceButton();
    card->set_name("JobChoiceButton");
    card->set_theme_type_variation(GameTheme::CARD);
    card->set_custom_minimum_size({340, 0});
    auto* column = part(card, new VBoxContainer(), "Column", card);
    column->add_theme_constant_override("separation", 8);
    // The card is the owner here and again in update_ui(), which is how the drawing finds these
    // parts.
    JobFace::build(column, card);
    auto* buttons = part(column, new HBoxContainer(), "Buttons", card);
    buttons->add_theme_constant_override("separation", 8);
    auto* take = part(buttons, new Button(), "job_button", card, true);
    take->set_text("JOB_CHOICE_TAKE_BUTTON");
    take->set_theme_type_variation(GameTheme::ACCENT_BUTTON);
    // Lets the main button take the width that the other two leave free.
    take->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    part(buttons, new Button(), "desc_button", card, true)->set_text("JOB_CHOICE_DESC_BUTTON");
    part(buttons, new Button(), "skill_button", card, true)->set_text("JOB_CHOICE_SKILL_BUTTON");
    return card;
}

}  // namespace

REGISTER_SCENE(JobChoiceButton::SCENE, false, make_job_choice_button);
