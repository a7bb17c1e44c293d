// A diagnostic scene ("res://diagnostics/waybill") that offers two goods of the game's content on
// the waybill panel, for screenshots of its look.
#include "engine/scene/scene_registry.h"
#include "game/careers/travel/waybill_panel.h"
#include "game/devtools/diagnostic_stage.h"

namespace {

Node* make_waybill_diagnostic() {
    auto* root = new Control();
    root->set_name("WaybillDiagnostic");
    root->set_size({1280, 720});
    diagnostic_stage::add_backdrop(root);
    auto* panel = new WaybillPanel();
    root->add_child(panel);
    // The panel hides itself when it starts: offer the goods after that.
    panel->call_deferred("update_ui1", Array{"WP215", "PF25"});
    panel->call_deferred("select", Array{0});
    return root;
}

}  // namespace

REGISTER_SCENE("res://diagnostics/waybill", false, make_waybill_diagnostic);
