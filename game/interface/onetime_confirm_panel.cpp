/*
 * Shows a question box and carries its answer to the target object. The deny button's visibility
 * is settled each time the box is shown, and confirming calls the target before the box hides.
 */
#include "game/interface/onetime_confirm_panel.h"

#include "engine/scene/scene_registry.h"
#include "game/interface/confirm_box_layout.h"

void OnetimeConfirmPanel::show_confirm(const String& text, Object* target_object, const String& confirm_action,
                                       const String& deny_action, const Dictionary& options) {
    DisposableConfirmPanel::show_confirm(text, target_object, confirm_action, deny_action, options);
    // force_confirm wins over a named deny method: the button is hidden and
    // show_deny_when_any_action() is skipped.
    if (options.get("force_confirm", false).to_bool()) {
        if (Button* b = deny_button()) b->hide();
    } else {
        show_deny_when_any_action();
    }
}

void OnetimeConfirmPanel::confirm_choice() {
    Variant param = custom_data.get("cache_param", Variant());
    call_target(current_confirm_action, param.to_bool() ? Array{param} : Array());
    hide();
}

REGISTER_CLASS(OnetimeConfirmPanel);

REGISTER_SCENE(OnetimeConfirmPanel::SCENE, false, [] {
    auto* panel = new OnetimeConfirmPanel();
    panel->set_name("confirm_panel_2");
    build_confirm_box(panel, ConfirmBoxParts{});
    return static_cast<Node*>(panel);
});
