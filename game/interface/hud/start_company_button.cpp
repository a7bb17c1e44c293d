/*
 * Opens the company panel or its entrance through the menu manager. Both are looked up on each
 * press, so a panel registered after the button was made is still found.
 */
#include "game/interface/hud/start_company_button.h"

#include "game/interface/menu_manager.h"

bool StartCompanyButton::has_target() const {
    MenuManager* menu = MenuManager::get();
    return menu && menu->my_company_panel.get();
}

void StartCompanyButton::_pressed() {
    MenuManager* menu = MenuManager::get();
    Node* company = menu ? menu->my_company_panel.get() : nullptr;
    if (!company) return;
    Node* entrance = menu->start_company_entrance.get();
    const bool changeable = company->get("is_current_company_changeable").to_bool();
    // Without an entrance the company panel opens even while the company is changeable.
    menu->toggle_node_with_animation(changeable && entrance ? entrance : company, true);
}

void StartCompanyButton::bind_members(ClassBinder& b) { b.method("has_target", &StartCompanyButton::has_target); }

REGISTER_CLASS(StartCompanyButton);
