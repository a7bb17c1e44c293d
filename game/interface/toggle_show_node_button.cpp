/*
 * Passes each toggled signal on to the control's visibility. The reference is weak, so a control
 * that is unset or deleted is skipped.
 */
#include "game/interface/toggle_show_node_button.h"

void ToggleShowNodeButton::_ready() { connect("toggled", Callable(this, "_on_toggled")); }

void ToggleShowNodeButton::on_toggled(bool on) {
    if (Control* c = control_node.get()) c->set_visible(on);
}

void ToggleShowNodeButton::bind_members(ClassBinder& b) {
    b.property("control_node", &ToggleShowNodeButton::control_node, PROPERTY_NONE);
    b.method("_on_toggled", &ToggleShowNodeButton::on_toggled);
}

REGISTER_CLASS(ToggleShowNodeButton);
