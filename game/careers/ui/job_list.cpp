/*
 * Fills the grid with one offer button per job path and works out how many columns fit the
 * enclosing scroll view. A refill empties the grid first and ends by measuring the new cards; the
 * scroll view's resize signal runs the same measurement again, so the column count follows both
 * the content and the width.
 */
#include "game/careers/ui/job_list.h"

#include <algorithm>

#include "engine/scene/scene_registry.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/scroll_container.h"
#include "game/careers/ui/job_choice_button.h"

JobList::JobList() {
    set_columns(MAX_COLUMNS);
    add_theme_constant_override("h_separation", 12);
    add_theme_constant_override("v_separation", 12);
}

void JobList::clear_jobs() {
    const std::vector<Node*> children = get_children();
    for (Node* child : children) {
        // Detached at once because queue_free deletes later; otherwise old cards would still be
        // children while the new ones are added.
        remove_child(child);
        child->queue_free();
    }
}

void JobList::register_buttons(const Array& job_list) {
    clear_jobs();
    for (const Variant& path : job_list) {
        auto* button = dynamic_cast<JobChoiceButton*>(SceneRegistry::instantiate(JobChoiceButton::SCENE));
        if (!button) continue;
        add_child(button);
        button->register_button(path.to_string());
    }
    fit_columns();
}

void JobList::_ready() {
    if (auto* scroll = dynamic_cast<ScrollContainer*>(get_parent()))
        scroll->connect("resized", Callable(this, "fit_columns"));
}

void JobList::fit_columns() {
    auto* scroll = dynamic_cast<ScrollContainer*>(get_parent());
    if (!scroll) return;
    double card = 0;
    for (Node* child : get_children())
        if (auto* c = dynamic_cast<Control*>(child); c && !c->is_queued_for_deletion())
            card = std::max(card, c->get_combined_minimum_size().x);
    if (card <= 0) return;
    const VScrollBar* bar = scroll->get_v_scroll_bar();
    const double bar_width = bar ? std::max(bar->get_combined_minimum_size().x, bar->get_size().x) : 0;
    const double room = scroll->get_size().x - bar_width;
    const double gap = double(get_theme_constant("h_separation"));
    // n cards need n - 1 gaps, hence the extra gap in the sum: cards of 300 with gap 12 give 936 /
    // 312 = 3 columns in a room of 924, but 2 in 923. A card wider than the room still gets one
    // column.
    set_columns(std::clamp(int((room + gap) / (card + gap)), 1, MAX_COLUMNS));
}

void JobList::bind_members(ClassBinder& b) {
    b.method("clear_jobs", &JobList::clear_jobs);
    b.method("register_buttons", &JobList::register_buttons);
    b.method("fit_columns", &JobList::fit_columns);
}

REGISTER_CLASS(JobList);
