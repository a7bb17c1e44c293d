#include "game/careers/ui/job_list.h"

#include "engine/scene/scene_registry.h"
#include "game/careers/ui/job_choice_button.h"

JobList::JobList() {
    set_columns(3);
    add_theme_constant_override("h_separation", 12);
    add_theme_constant_override("v_separation", 12);
}

void JobList::clear_jobs() {
    const std::vector<Node*> children = get_children();
    for (Node* child : children) {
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
}

void JobList::bind_members(ClassBinder& b) {
    b.method("clear_jobs", &JobList::clear_jobs);
    b.method("register_buttons", &JobList::register_buttons);
}

REGISTER_CLASS(JobList);
