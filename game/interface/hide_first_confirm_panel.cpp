/*
 * Sets the question up through the base class and then adjusts captions and buttons. Either answer
 * runs the same two steps, hide and then call the target with the stored action name.
 */
#include "game/interface/hide_first_confirm_panel.h"

#include "engine/scene/scene_registry.h"
#include "game/interface/confirm_box_layout.h"

void HideFirstConfirmPanel::show_confirm(const String& text, Object* target_object, const String& confirm_action,
                                         const String& deny_action, const Dictionary& options) {
    ConfirmPanel::show_confirm(text, target_object, confirm_action, deny_action);
    apply_captions(options);
    // An empty deny_action leaves a box with one answer; a later question that names one brings
    // the button back.
    if (Button* b = deny_button()) b->set_visible(!deny_action.empty());
}

void HideFirstConfirmPanel::on_confirm() {
    hide();
    call_target(current_confirm_action);
}

void HideFirstConfirmPanel::on_deny() {
    hide();
    call_target(current_deny_action);
}

REGISTER_CLASS(HideFirstConfirmPanel);

REGISTER_SCENE(HideFirstConfirmPanel::SCENE, false, [] {
    auto* panel = new HideFirstConfirmPanel();
    panel->set_name("global_confirm_panel_3");
    panel->register_as = "confirm_panel3";
    build_confirm_box(panel, ConfirmBoxParts{});
    return static_cast<Node*>(panel);
});
