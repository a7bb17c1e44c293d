/*
 * Lays out a row of developer buttons against the top right of the screen, added in the strip's
 * constructor. The rental button looks up MenuManager when pressed, so the strip can be built
 * before that manager exists.
 */
#include "game/devtools/developer_strip.h"

#include "engine/scene/scene_registry.h"
#include "game/devtools/company_panel_launcher.h"
#include "game/interface/menu_manager.h"

REGISTER_CLASS(HouseRentalPanelButton);
REGISTER_CLASS(DeveloperStrip);
REGISTER_SCENE(DeveloperStrip::SCENE, false, [] { return static_cast<Node*>(new DeveloperStrip()); });

HouseRentalPanelButton::HouseRentalPanelButton() {
    set_name("house_rental_button");
    set_text("出租面板");
    set_auto_translate(false);
}

void HouseRentalPanelButton::_pressed() {
    if (MenuManager* menus = MenuManager::get()) menus->open_house_rental_panel();
}

DeveloperStrip::DeveloperStrip() {
    set_name("developer_strip");
    // Under the news line, left of the needs panel.
    set_anchors_and_offsets_preset(PRESET_TOP_RIGHT);
    // From the right edge, -700 to -292 gives a width of 408; 62 to 98 gives a height of 36.
    set_offset(SIDE_LEFT, -700);
    set_offset(SIDE_RIGHT, -292);
    set_offset(SIDE_TOP, 62);
    set_offset(SIDE_BOTTOM, 98);
    set_alignment(ALIGNMENT_END);
    add_theme_constant_override("separation", 6);
    set_mouse_filter(MOUSE_FILTER_IGNORE);
    add_child(new HouseRentalPanelButton());
    add_child(new RawMaterialLauncher());
    add_child(new SettlementLauncher());
}
