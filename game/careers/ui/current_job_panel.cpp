/*
 * Shows the player's current job, or a separate face when there is none. Job signals and loaded
 * saves both end in register_button(), which stores the path in bind_job, fetches the record and
 * lets update_ui() draw it. The two members belong together: bind_job is what gets saved, what
 * starts the next shift and what the level is looked up by, while job_data supplies the texts.
 * Signals and buttons are connected one frame after start, and a loaded job is drawn one frame
 * after loading.
 */
#include "game/careers/ui/current_job_panel.h"

#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/careers/job_shift.h"
#include "game/careers/ui/job_face.h"
#include "game/characters/current_job.h"
#include "game/characters/job_progress.h"
#include "game/characters/player.h"
#include "game/interface/game_theme.h"
#include "game/interface/menu_manager.h"
#include "game/interface/widget_layout.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/cached_record.h"

using widget_layout::part;
using widget_layout::unique;

void CurrentJobPanel::_ready() {
    add_to_group(SavingManager::PERSIST_GROUP);
    if (auto* skill = unique<Label>(this, "job_skill_label")) skill->set_text("");
    // Starts on the no-job face, which stays until a job signal or a loaded save brings a path.
    update_ui(Ref<JobData>());
    connect("visibility_changed", Callable(this, "_on_visibility_changed"));
    start_task(this, connect_current_job());
}

// The player is looked up only after a frame has passed. The buttons are connected even when there
// is no player or current job; only the job signals are left out.
Task CurrentJobPanel::connect_current_job() {
    co_await next_frame();
    Player* player = Player::current();
    if (CurrentJob* current = player ? player->current_job() : nullptr) {
        current->connect("update_start_job", Callable(this, "_on_job_changed"));
        // Starting and finishing share one handler, which takes the path it receives as the job to
        // show.
        current->connect("update_finish_job", Callable(this, "_on_job_changed"));
    }
    if (auto* button = unique<Button>(this, "continue_button"))
        button->connect("pressed", Callable(this, "checkdo_start_job"));
    if (auto* button = unique<Button>(this, "skill_button"))
        button->connect("pressed", Callable(this, "show_job_skill"));
}

void CurrentJobPanel::on_job_changed(const String& job_path) { register_button(job_path); }

void CurrentJobPanel::on_visibility_changed() {
    // The signal also fires when the panel is hidden, and the check drops that case. On showing,
    // the same record is drawn again because the level and the shift count may have changed
    // meanwhile.
    if (is_visible_in_tree()) update_ui(job_data);
}

void CurrentJobPanel::register_button(const String& job_path) {
    // Set before drawing, because update_ui() asks the ledger for the level of bind_job.
    bind_job = job_path;
    update_ui(cached_record<JobData>(job_path));
}

// Exactly one of the two faces is visible afterwards. With a null record it stops after switching
// faces, so the hidden labels keep their old texts until the next job is drawn.
void CurrentJobPanel::update_ui(const Ref<JobData>& job) {
    job_data = job;
    auto* face = unique<Control>(this, "job_face");
    auto* none = unique<Control>(this, "no_job_face");
    if (face) face->set_visible(job.is_valid());
    if (none) none->set_visible(job.is_null());
    // The panel takes the size of the face it shows.
    set_size(Vector2(get_size().x, 0));
    if (job.is_null()) return;
    Player* player = Player::current();
    JobProgress* ledger = player ? player->job_progress() : nullptr;
    // The level is read for bind_job, not for the record passed in, so both must mean the same
    // job. Without a ledger the job is drawn at "level1".
    JobFace::draw(this, job, ledger ? ledger->get_job_level(bind_job) : String("level1"));
    if (auto* skill = unique<Label>(this, "job_skill_label"))
        skill->set_text(job->description.get("skill", "").to_string());
    CurrentJob* current = player ? player->current_job() : nullptr;
    // The count comes from the player's current job and falls back to 0 when there is no player or
    // no such object.
    if (auto* count = unique<Label>(this, "consecutive_label"))
        count->set_text(format("%d", current ? current->current_consecutive : 0));
}

void CurrentJobPanel::checkdo_start_job() {
    if (!bind_job.empty()) JobShift::start_shift(bind_job);
}

void CurrentJobPanel::show_job_skill() {
    if (job_data.is_null()) return;
    if (MenuManager* menu = MenuManager::get())
        menu->show_onetime_confirm_panel(job_data->description.get("skill", "").to_string(), nullptr, "", "");
}

// Saves only the path; the record is fetched again from it after loading.
Dictionary CurrentJobPanel::get_save_data() const {
    return Dictionary{{"self", get_path().str()}, {"bind_job", bind_job}};
}

void CurrentJobPanel::load_save_data(const Dictionary& record) {
    const Variant saved = record.get("bind_job", "");
    String job_path;
    // The order of the tests matters: the value must be known to be a string before it is read as
    // one. A missing key, another type, an empty string or a path that is no job record all leave
    // job_path empty, and so bind no job.
    if (saved.is_string() && !saved.as_string().empty() && JobData::is_job_record(saved.as_string(), "CurrentJobPanel"))
        job_path = saved.as_string();
    // Takes effect at once, so a save made before the delayed redraw already holds the loaded job.
    bind_job = job_path;
    start_task(this, register_next_frame(job_path));
}

// Takes the path by value on purpose. The coroutine resumes after load_save_data() has returned,
// when a reference to that function's local string would dangle.
Task CurrentJobPanel::register_next_frame(String job_path) {
    co_await next_frame();
    register_button(job_path);
}

void CurrentJobPanel::bind_members(ClassBinder& b) {
    b.property("bind_job", &CurrentJobPanel::bind_job);
    b.method("register_button", &CurrentJobPanel::register_button);
    b.method("checkdo_start_job", &CurrentJobPanel::checkdo_start_job);
    b.method("show_job_skill", &CurrentJobPanel::show_job_skill);
    b.method("get_save_data", &CurrentJobPanel::get_save_data);
    b.method("load_save_data", &CurrentJobPanel::load_save_data);
    // The signal handlers are bound under names with a leading underscore, unlike their C++ names;
    // the connect calls use the underscored form.
    b.method("_on_job_changed", &CurrentJobPanel::on_job_changed);
    b.method("_on_visibility_changed", &CurrentJobPanel::on_visibility_changed);
}

REGISTER_CLASS(CurrentJobPanel);

namespace {

Node* make_current_job_panel() {
    auto* panel = new CurrentJobPanel();
    panel->set_name("current_job_panel");
    panel->set_theme_type_variation(GameTheme::DIALOG);
    panel->set_custom_minimum_size({420, 0});
    auto* column = part(panel, new VBoxContainer(), "Column", panel);
    column->add_theme_constant_override("separation", 10);
    auto* title = part(column, new Label(), "Title", panel);
    title->set_text("CURRENT_JOB_TITLE");
    title->set_theme_type_variation(GameTheme::CAPTION);

    // Everything that concerns a held job sits under this node, so hiding it hides the icon,
    // texts, count and buttons together.
    auto* face = part(column, new VBoxContainer(), "job_face", panel, true);
    face->add_theme_constant_override("separation", 10);
    // The panel is passed as owner because update_ui() later calls JobFace::draw() with the panel
    // itself.
    JobFace::build(face, panel);
    auto* skill = part(face, new Label(), "job_skill_label", panel, true);
    skill->set_autowrap_mode(Label::AUTOWRAP_WORD);
    skill->set_custom_minimum_size({380, 0});
    auto* count_row = part(face, new HBoxContainer(), "ConsecutiveRow", panel);
    auto* count_caption = part(count_row, new Label(), "ConsecutiveCaption", panel);
    count_caption->set_text("CURRENT_JOB_CONSECUTIVE");
    count_caption->set_theme_type_variation(GameTheme::CAPTION);
    part(count_row, new Label(), "consecutive_label", panel, true)->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    auto* buttons = part(face, new HBoxContainer(), "Buttons", panel);
    buttons->add_theme_constant_override("separation", 8);
    auto* go = part(buttons, new Button(), "continue_button", panel, true);
    go->set_text("CURRENT_JOB_CONTINUE_BUTTON");
    go->set_theme_type_variation(GameTheme::ACCENT_BUTTON);
    go->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    part(buttons, new Button(), "skill_button", panel, true)->set_text("JOB_CHOICE_SKILL_BUTTON");

    // A sibling of job_face, not a child, so it can be shown while the other is hidden.
    auto* none = part(column, new Label(), "no_job_face", panel, true);
    none->set_text("CURRENT_JOB_NONE");
    none->set_theme_type_variation(GameTheme::CAPTION);
    return panel;
}

}  // namespace

REGISTER_SCENE(CurrentJobPanel::SCENE, false, make_current_job_panel);
