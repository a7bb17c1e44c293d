/*
 * Looks the company panel up afresh on each call, so nothing here keeps a pointer to it; the panel
 * must expose is_running and cache_employee_ui under exactly those names.
 */
#include "game/careers/company/staff/staff_company.h"

#include "game/careers/company/staff/current_employee_ui.h"
#include "game/interface/menu_manager.h"

namespace staff_company {

Node* panel() {
    MenuManager* menu = MenuManager::get();
    return menu ? menu->my_company_panel.get() : nullptr;
}

bool is_running() {
    Node* p = panel();
    return p && p->get("is_running").to_bool();
}

Variant call(const char* method, const Array& args) {
    Node* p = panel();
    if (!p || !p->has_method(method)) return Variant();
    return p->call(method, args);
}

CurrentEmployeeUI* seat_view() {
    Node* p = panel();
    return p ? variant_as<CurrentEmployeeUI>(p->get("cache_employee_ui")) : nullptr;
}

}  // namespace staff_company
