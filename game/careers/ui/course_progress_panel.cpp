/*
 * Sorts the courses of the player's ledger into three tabs and keeps their points current. One
 * frame after start, fill() walks the ledger, sends each course to the inner panel of its kind and
 * collects the returned entries by path. After that the ledger's signal drives everything: each
 * update is split by path and passed to the matching entry.
 */
#include "game/careers/ui/course_progress_panel.h"

#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/tab_container.h"
#include "game/careers/course_data.h"
#include "game/careers/ui/course_progress_entry.h"
#include "game/careers/ui/course_progress_inner_panel.h"
#include "game/characters/course_progress.h"
#include "game/characters/player.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/cached_record.h"

using widget_layout::part;

CourseProgressPanel::CourseProgressPanel() { set_theme_type_variation(GameTheme::DIALOG); }

void CourseProgressPanel::_ready() { start_task(this, fill()); }

// The kind's index selects a node name, so index 1 searches for "ProfessionalPanel". A negative
// index means an unknown type and must be caught before it reaches the array.
CourseProgressInnerPanel* CourseProgressPanel::inner_panel_for(const String& type) const {
    const int kind = CourseData::kind_index(type);
    return kind < 0 ? nullptr : dynamic_cast<CourseProgressInnerPanel*>(find_child(INNER_NAMES[kind]));
}

// With no ledger after the one-frame wait, the tabs stay empty and no signal is connected, so the
// panel does not fill itself later.
Task CourseProgressPanel::fill() {
    co_await next_frame();
    CourseProgress* cp = CourseProgress::of_player();
    if (!cp) co_return;
    cp->for_each_course([this](const Variant& path, const Variant& points, const CourseData& course) {
        // Courses are registered one at a time, since neighbours in the ledger may belong to
        // different tabs. A course of unknown type gets no row and no place in entries.
        if (CourseProgressInnerPanel* inner = inner_panel_for(course.type))
            for (const auto& [p, entry] : inner->register_uis(Dictionary{{path, points}})) entries[p] = entry;
    });
    // Connected after the rows exist, so every update finds a complete map.
    cp->connect("update_ui", Callable(this, "on_course_progress_updated"));
}

// A path that has no entry is skipped; no row is created for a course that joins the ledger after
// fill().
void CourseProgressPanel::on_course_progress_updated(const Dictionary& course_points) {
    for (const auto& [path, points] : course_points)
        if (auto* entry = variant_as<CourseProgressEntry>(entries.get(path, Variant())))
            entry->update_ui(Dictionary{{path, points}});
}

void CourseProgressPanel::bind_members(ClassBinder& b) {
    b.method("on_course_progress_updated", &CourseProgressPanel::on_course_progress_updated);
}

REGISTER_CLASS(CourseProgressPanel);

namespace {

Node* make_course_progress_panel() {
    auto* panel = new CourseProgressPanel();
    panel->set_name("course_progress_panel");
    auto* column = part(panel, new VBoxContainer(), "Column", panel);
    auto* title = part(column, new Label("COURSE_PROGRESS_TITLE"), "Title", panel);
    title->set_theme_type_variation(GameTheme::TITLE);
    auto* tabs = part(column, new TabContainer(), "Tabs", panel);
    // The loop index serves as tab position, node name and title at once, so INNER_NAMES and
    // KIND_TITLES must keep the order of CourseData::kind_index().
    for (int i = 0; i < 3; ++i) {
        Node* inner = SceneRegistry::instantiate(CourseProgressInnerPanel::SCENE);
        // Replaces the name the inner scene gave itself; inner_panel_for() finds the tab by this
        // one.
        inner->set_name(CourseProgressPanel::INNER_NAMES[i]);
        tabs->add_child(inner);
        tabs->set_tab_title(i, CourseData::KIND_TITLES[i]);
    }
    return static_cast<Node*>(panel);
}

}  // namespace

REGISTER_SCENE(CourseProgressPanel::SCENE, false, [] { return make_course_progress_panel(); });
