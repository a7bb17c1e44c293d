#include "game/interface/toggle_show_node_button.h"

void ToggleShowNodeButton::_ready() { connect("toggled", Callable(this, "_on_toggled")); }

void ToggleShowNodeButton::on_toggled(bool on) {
    if (Control* c = control_node.get()) c->set_visible(on);
}

void ToggleShowNodeButton::bind_members(ClassBinder& b) {
    b.property_fn(
        "control_node", Variant::OBJECT,
        [](const Object* o) { return Variant(static_cast<const Object*>(static_cast<const ToggleShowNodeButton*>(o)->control_node.get())); },
        [](Object* o, const Variant& v) { static_cast<ToggleShowNodeButton*>(o)->control_node = WeakRef<Control>(variant_as<Control>(v)); });
    b.method("_on_toggled", &ToggleShowNodeButton::on_toggled);
}

REGISTER_CLASS(ToggleShowNodeButton);
