// A diagnostic scene: the investment option panel with the shipped options and their trends
// ("res://diagnostics/invest_options"), for screenshots until the HUD's investment panel holds it.
#include "engine/scene/scene_registry.h"
#include "game/careers/investment/invest_option_panel.h"
#include "game/careers/investment_system.h"
#include "game/devtools/diagnostic_stage.h"

namespace {

Node* make_invest_option_diagnostic() {
    auto* root = new Control();
    root->set_name("InvestOptionDiagnostic");
    root->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    diagnostic_stage::add_backdrop(root);
    root->add_child(SceneRegistry::instantiate(InvestmentSystem::SCENE));
    auto* panel = static_cast<Control*>(SceneRegistry::instantiate(InvestOptionPanel::SCENE));
    panel->set_position({200, 180});
    root->add_child(panel);
    return root;
}

}  // namespace

REGISTER_SCENE("res://diagnostics/invest_options", false, make_invest_option_diagnostic);
