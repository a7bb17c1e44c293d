/*
 * Builds and fills the block of job details that the job board card and the current job panel have
 * in common. build() runs once per scene and creates the named parts under a given owner; draw()
 * may run any number of times and finds them through that same owner. No state is kept between the
 * two, so the part names are their only link.
 */
#include "game/careers/ui/job_face.h"

#include "engine/render/texture.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "game/careers/job_constant.h"
#include "game/careers/ui/severity_label.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"
#include "game/simulation/game_system.h"

using widget_layout::part;
using widget_layout::unique;

namespace {

// Creates a square icon whose size comes from the theme and not from the texture, with the picture
// centred and its proportions kept.
TextureRect* icon_part(Control* parent, const String& name, Node* owner, GameTheme::IconSize size) {
    auto* icon = part(parent, new TextureRect(), name, owner, true);
    double side = GameTheme::icon_size(size);
    icon->set_custom_minimum_size({side, side});
    icon->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    icon->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    return icon;
}

// Captions are not made for lookup by name, since draw() never changes them.
void caption(Control* parent, const String& name, const String& text, Node* owner) {
    auto* label = part(parent, new Label(), name, owner);
    label->set_text(text);
    label->set_theme_type_variation(GameTheme::CAPTION);
}

}  // namespace

// The owner must be the node later handed to draw(), while the parent decides only where the row
// appears.
Control* JobFace::build(Control* parent, Node* owner) {
    auto* row = part(parent, new HBoxContainer(), "JobFace", owner);
    row->add_theme_constant_override("separation", 12);
    icon_part(row, "job_icon", owner, GameTheme::IconSize::LARGE);
    auto* column = part(row, new VBoxContainer(), "JobFaceText", owner);
    column->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    auto* name = part(column, new Label(), "job_name_label", owner, true);
    name->set_theme_type_variation(GameTheme::TITLE);
    auto* pay = part(column, new HBoxContainer(), "PayRow", owner);
    icon_part(pay, "level_icon", owner, GameTheme::IconSize::SMALL);
    caption(pay, "SalaryCaption", "JOB_SALARY_LABEL", owner);
    part(pay, new Label(), "salary_label", owner, true)->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    // One row per cost: side by side, the longer languages push the third card of a board row
    // out of the list.
    auto* mood = part(column, new HBoxContainer(), "RateRow", owner);
    mood->add_theme_constant_override("separation", 8);
    caption(mood, "EmotionCaption", "JOB_EMOTION_EFFECT_LABEL", owner);
    auto* emotion = part(mood, new SeverityLabel(), "emotion_label", owner, true);
    // Set once at build time, because draw() passes the label nothing but a rate.
    emotion->effect = "emotion";
    emotion->add_theme_color_override("font_color", GameTheme::need_color("emotion"));
    auto* energy = part(column, new HBoxContainer(), "SleepRateRow", owner);
    energy->add_theme_constant_override("separation", 8);
    caption(energy, "SleepCaption", "JOB_SLEEP_EFFECT_LABEL", owner);
    auto* sleep = part(energy, new SeverityLabel(), "sleep_label", owner, true);
    sleep->effect = "sleep";
    sleep->add_theme_color_override("font_color", GameTheme::need_color("sleep"));
    return row;
}

// Scales the level's base salary by the game-wide multiplier and cuts off the fraction: a base of
// 75 at 1.5 gives 112.5 and is shown as 112. A level missing from the table pays 0, and without a
// game system the multiplier is 1.
int64_t JobFace::shown_salary(const Ref<JobData>& job, const String& level) {
    GameSystem* gs = GameSystem::get();
    double multiplier = gs ? gs->m_job_salary : 1.0;
    return int64_t(job->level_salary.get(level, 0).to_float() * multiplier);
}

// A null record changes nothing, so hiding an outdated face is up to the caller. Each part is
// optional, and an owner that lacks one still gets the others drawn.
void JobFace::draw(const Node* owner, const Ref<JobData>& job, const String& level) {
    if (job.is_null()) return;
    if (auto* icon = unique<TextureRect>(owner, "job_icon")) icon->set_texture(TextureCache::load(job->icon));
    if (auto* name = unique<Label>(owner, "job_name_label")) name->set_text(job->job_name);
    // The level chooses this icon as well as the salary below, so the two always agree.
    if (auto* icon = unique<TextureRect>(owner, "level_icon"))
        icon->set_texture(TextureCache::load(JobConstant::exp_icon_dict.get(level, "").to_string()));
    if (auto* salary = unique<Label>(owner, "salary_label")) salary->set_text(format("%d", shown_salary(job, level)));
    if (auto* emotion = unique<SeverityLabel>(owner, "emotion_label")) emotion->show_rate(job->emotion_rate);
    if (auto* sleep = unique<SeverityLabel>(owner, "sleep_label")) sleep->show_rate(job->sleep_rate);
}
