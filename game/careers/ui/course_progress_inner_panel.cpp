/*
 * Turns a {path: points} dictionary into entries under "EntryList" and returns a map from path to
 * entry, so the caller can refresh a row without searching the tree. Rows are only ever added: a
 * second call with the same path makes a second row.
 */
#include "game/careers/ui/course_progress_inner_panel.h"

#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "game/careers/ui/course_progress_entry.h"

Dictionary CourseProgressInnerPanel::register_uis(const Dictionary& course_points) {
    Dictionary entries;
    Node* list = find_child("EntryList");
    // Without the list node the result is an empty map, which callers can loop over as usual.
    if (!list) return entries;
    for (const auto& [path, points] : course_points) {
        auto* entry = dynamic_cast<CourseProgressEntry*>(SceneRegistry::instantiate(CourseProgressEntry::SCENE));
        list->add_child(entry);
        // Each entry gets a dictionary with a single pair, because it binds itself to the first
        // one it finds.
        entry->register_ui(Dictionary{{path, points}});
        entries[path] = Variant(static_cast<Object*>(entry));
    }
    return entries;
}

void CourseProgressInnerPanel::bind_members(ClassBinder& b) {
    b.method("register_uis", &CourseProgressInnerPanel::register_uis);
}

REGISTER_CLASS(CourseProgressInnerPanel);

REGISTER_SCENE(CourseProgressInnerPanel::SCENE, false, [] {
    auto* panel = new CourseProgressInnerPanel();
    panel->set_name("CourseProgressInnerPanel");
    panel->set_custom_minimum_size({540, 380});
    auto* list = new VBoxContainer();
    list->set_name("EntryList");
    list->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    list->add_theme_constant_override("separation", 8);
    panel->add_child(list);
    return static_cast<Node*>(panel);
});
