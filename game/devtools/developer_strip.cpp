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
    set_anchors_and_offsets_preset(PRESET_CENTER_TOP);
    set_offset(SIDE_LEFT, -200);
    set_offset(SIDE_RIGHT, 200);
    set_offset(SIDE_TOP, 8);
    set_offset(SIDE_BOTTOM, 44);
    set_alignment(ALIGNMENT_CENTER);
    add_theme_constant_override("separation", 8);
    set_mouse_filter(MOUSE_FILTER_IGNORE);
    add_child(new HouseRentalPanelButton());
    add_child(new RawMaterialLauncher());
    add_child(new SettlementLauncher());
}
