/*
 * Shows one course as a row, fed by dictionaries of the form {path: points}. The scene factory at
 * the end builds the named parts, and the methods find them again by name and skip those that are
 * absent. register_ui() comes first: it fixes the course path and fills in the texts that stay the
 * same, then passes the dictionary on to update_ui() for the points. Later changes need only
 * update_ui(), which looks up the stored path.
 */
#include "game/careers/ui/course_progress_entry.h"

#include "engine/render/texture.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/texture_rect.h"
#include "game/interface/game_theme.h"
#include "game/interface/menu_manager.h"
#include "game/interface/widget_layout.h"
#include "game/simulation/services/cached_record.h"

using widget_layout::part;
using widget_layout::unique;

CourseProgressEntry::CourseProgressEntry() { set_theme_type_variation(GameTheme::CARD); }

// The callback is found by name, so the string must match the one registered in bind_members().
void CourseProgressEntry::_ready() {
    if (auto* b = unique<Button>(this, "DescriptionButton"))
        b->connect("pressed", Callable(this, "on_description_pressed"));
}

// Only the first pair counts, and an empty dictionary leaves the entry as it was. For
// {"resource/course/course1": 35} the path becomes course_res, the bar goes to 35 and the label
// reads "35%".
void CourseProgressEntry::register_ui(const Dictionary& course_point) {
    if (course_point.empty()) return;
    course_res = course_point.begin()->first.to_string();
    // If no valid record comes back, the name, icon and requirement stay untouched, but the points
    // are still drawn because course_res is already set.
    course_ = cached_record<CourseData>(course_res);
    if (course_.is_valid()) {
        if (auto* name = unique<Label>(this, "NameLabel")) name->set_text(course_->course_name);
        if (auto* icon = unique<TextureRect>(this, "Icon"); icon && !course_->icon.empty())
            icon->set_texture(TextureCache::load(course_->icon));
        if (auto* req = unique<Label>(this, "RequirementLabel")) {
            req->set_text(course_->description);
            req->set_visible(!course_->description.empty());
        }
    }
    // Without a description the button would open nothing.
    if (auto* b = unique<Button>(this, "DescriptionButton")) b->set_visible(course_.is_valid() && !course_->description.empty());
    // Must follow the assignment of course_res, which update_ui() uses as its key.
    update_ui(course_point);
}

// Picks this entry's own course out of the dictionary. When the path is missing the lookup gives
// nil and the old points stay on screen, so a dictionary about other courses does no harm.
void CourseProgressEntry::update_ui(const Dictionary& course_point) {
    const Variant points = course_point.get(course_res, Variant());
    if (points.is_nil()) return;
    if (auto* bar = unique<ProgressBar>(this, "ProgressBar")) bar->set_value(points.to_float());
    if (auto* label = unique<Label>(this, "PointsLabel")) label->set_text(format("%s%%", points.to_string()));
}

// Repeats the condition that hides the button, since the method is also bound by name and can be
// called without a press. The box is given no target and no actions, as there is nothing to
// decide.
void CourseProgressEntry::on_description_pressed() {
    if (course_.is_null() || course_->description.empty()) return;
    if (MenuManager* menu = MenuManager::get()) menu->show_onetime_confirm_panel(course_->description, nullptr, "", "");
}

void CourseProgressEntry::bind_members(ClassBinder& b) {
    b.property("course_res", &CourseProgressEntry::course_res);
    b.method("register_ui", &CourseProgressEntry::register_ui);
    b.method("update_ui", &CourseProgressEntry::update_ui);
    b.method("on_description_pressed", &CourseProgressEntry::on_description_pressed);
}

REGISTER_CLASS(CourseProgressEntry);

// Parts created with a final true are the ones the methods look up through unique(). Renaming one
// here without changing the lookup makes its update silently stop.
REGISTER_SCENE(CourseProgressEntry::SCENE, false, [] {
    auto* entry = new CourseProgressEntry();
    entry->set_name("CourseProgressEntry");
    entry->set_custom_minimum_size({520, 0});
    auto* row = part(entry, new HBoxContainer(), "Row", entry);
    row->add_theme_constant_override("separation", 10);
    const double icon_size = GameTheme::icon_size(GameTheme::IconSize::MEDIUM);
    auto* icon = part(row, new TextureRect(), "Icon", entry, true);
    icon->set_custom_minimum_size({icon_size, icon_size});
    // Ignoring the texture's own size keeps a large picture from stretching the row beyond the
    // chosen icon size.
    icon->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    icon->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    auto* column = part(row, new VBoxContainer(), "Column", entry);
    column->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    part(column, new Label(), "NameLabel", entry, true);
    auto* req = part(column, new Label(), "RequirementLabel", entry, true);
    req->set_theme_type_variation(GameTheme::CAPTION);
    auto* bar_row = part(column, new HBoxContainer(), "BarRow", entry);
    auto* bar = part(bar_row, new ProgressBar(), "ProgressBar", entry, true);
    bar->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    bar->set_custom_minimum_size({0, 20});
    // PointsLabel already shows the number, so the bar's own percentage is turned off.
    bar->show_percentage = false;
    auto* points = part(bar_row, new Label("0%"), "PointsLabel", entry, true);
    points->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    // Reserves width for the text, so the bar does not change length as the label goes from "0%"
    // to "100%".
    points->set_custom_minimum_size({56, 0});
    auto* desc = part(row, new Button("?"), "DescriptionButton", entry, true);
    desc->set_theme_type_variation(GameTheme::ROUND_BUTTON);
    desc->set_v_size_flags(Control::SIZE_SHRINK_CENTER);
    return static_cast<Node*>(entry);
});
