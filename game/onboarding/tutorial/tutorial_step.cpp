#include "game/onboarding/tutorial/tutorial_step.h"

#include "engine/scene/scene_tree.h"

REGISTER_CLASS(TutorialStep);

TutorialStep::TutorialStep() {
    // The step covers the screen but lets the interface under it take the pointer; only its card
    // (and the steps that must see every touch) stop it.
    set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    set_mouse_filter(MOUSE_FILTER_IGNORE);
}

void TutorialStep::register_action_done(Object* target, const String& method) {
    target_obj = WeakRef<Object>(target);
    action_done = method;
}

void TutorialStep::complete() {
    Object* target = target_obj.get();
    if (target && !action_done.empty()) target->call(action_done);
}

Node* TutorialStep::find_in_world(const String& name) const {
    SceneTree* tree = get_tree();
    Node* root = tree ? tree->get_current_scene() : nullptr;
    if (!root) return nullptr;
    return root->get_name() == name ? root : root->find_child(name, true);
}

void TutorialStep::bind_members(ClassBinder& b) {
    b.method("register_action_done", &TutorialStep::register_action_done);
    b.method("_on_step_button_pressed", &TutorialStep::_on_step_button_pressed);
}
