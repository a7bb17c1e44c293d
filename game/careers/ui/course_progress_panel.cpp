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

CourseProgressInnerPanel* CourseProgressPanel::inner_panel_for(const String& type) const {
    const char* name = type == CourseData::BASIC          ? INNER_NAMES[0]
                       : type == CourseData::PROFESSIONAL ? INNER_NAMES[1]
                       : type == CourseData::SPECIAL      ? INNER_NAMES[2]
                                                          : nullptr;
    return name ? dynamic_cast<CourseProgressInnerPanel*>(find_child(name)) : nullptr;
}

Task CourseProgressPanel::fill() {
    co_await next_frame();
    GameSystem* gs = GameSystem::get();
    Player* player = gs ? gs->player.get() : nullptr;
    CourseProgress* cp = player ? player->course_progress() : nullptr;
    if (!cp) co_return;
    for (const auto& [path, points] : cp->course_progress()) {
        Ref<CourseData> course = cached_record<CourseData>(path.to_string());
        CourseProgressInnerPanel* inner = course.is_valid() ? inner_panel_for(course->type) : nullptr;
        if (!inner) continue;
        for (const auto& [p, entry] : inner->register_uis(Dictionary{{path, points}})) entries[p] = entry;
    }
    cp->connect("update_ui", Callable(this, "on_course_progress_updated"));
}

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
    static const char* const TAB_TITLES[3] = {"COURSE_KIND_BASIC", "COURSE_KIND_PROFESSIONAL", "COURSE_KIND_SPECIAL"};
    for (int i = 0; i < 3; ++i) {
        Node* inner = SceneRegistry::instantiate(CourseProgressInnerPanel::SCENE);
        inner->set_name(CourseProgressPanel::INNER_NAMES[i]);
        tabs->add_child(inner);
        tabs->set_tab_title(i, TAB_TITLES[i]);
    }
    return static_cast<Node*>(panel);
}

}  // namespace

REGISTER_SCENE(CourseProgressPanel::SCENE, false, [] { return make_course_progress_panel(); });
