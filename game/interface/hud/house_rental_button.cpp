/*
 * Takes the rental feature from the menu manager at each use, so one registered later is found.
 */
#include "game/interface/hud/house_rental_button.h"

#include "game/houses/rental/house_rental_feature_root.h"
#include "game/interface/menu_manager.h"

bool HouseRentalButton::has_target() const {
    MenuManager* menu = MenuManager::get();
    Node* feature = menu ? menu->house_rental_feature.get() : nullptr;
    return feature && feature->get_node_or_null(NodePath(HouseRentalFeatureRoot::PANEL));
}

// Tests for the feature alone, while has_target() also wants its panel node, which decides whether
// the button is offered.
void HouseRentalButton::_pressed() {
    MenuManager* menu = MenuManager::get();
    if (menu && menu->house_rental_feature.get()) menu->open_house_rental_panel();
}

void HouseRentalButton::bind_members(ClassBinder& b) { b.method("has_target", &HouseRentalButton::has_target); }

REGISTER_CLASS(HouseRentalButton);
