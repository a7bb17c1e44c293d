// A diagnostic scene ("res://diagnostics/waybill") that offers two goods of the game's content on
// the waybill panel, for screenshots of its look.
#include "engine/scene/scene_registry.h"
#include "engine/ui/panel.h"
#include "game/careers/travel/waybill_panel.h"
#include "game/interface/game_theme.h"

namespace {

Node* make_waybill_diagnostic() {
    auto* root = new Control();
    root->set_name("WaybillDiagnostic");
    root->set_size({1280, 720});
    auto* bg = new Panel();
    bg->set_name("Backdrop");
    bg->set_theme_type_variation(GameTheme::MENU_BACKDROP);
    bg->set_size({1280, 720});
    root->add_child(bg);
    auto* panel = new WaybillPanel();
    root->add_child(panel);
    panel->update_ui1("WP215", "WP36");
    panel->select(0);
    return root;
}

}  // namespace

REGISTER_SCENE("res://diagnostics/waybill", false, make_waybill_diagnostic);
