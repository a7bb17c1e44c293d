/*
 * Adds a name and a role icon to the base tile, redrawing all three from cache_employee, and
 * replaces the swap on drop with unseating the dragged employee.
 */
#include "game/careers/company/staff/my_employee_ui_2.h"

#include "engine/scene/scene_registry.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "game/careers/company/staff/employee_state_ui.h"
#include "game/interface/widget_layout.h"

REGISTER_CLASS(MyEmployeeUI2);

using widget_layout::part;
using widget_layout::unique;

void MyEmployeeUI2::update_ui() {
    MyEmployeeUI::update_ui();
    if (auto* name = unique<Label>(this, "employee_name_label"))
        name->set_text(cache_employee.is_valid() ? cache_employee->employee_name : String());
    if (auto* icon = unique<TextureRect>(this, "role_icon"))
        icon->set_texture(cache_employee.is_valid() ? role_texture(cache_employee->role_id) : Ref<Texture>());
}

// Clearing the seat is the whole effect: this tile keeps its employee, and a drag from another
// list tile fails the cast and does nothing.
void MyEmployeeUI2::proxy_drop_data(Vector2, const Variant& data) {
    if (auto* seat = dynamic_cast<EmployeeStateUI*>(drag_origin(data))) seat->register_ui(Ref<Employee>());
}

namespace {

Node* make_tile() {
    auto* tile = new MyEmployeeUI2();
    MyEmployeeUI::build_card(tile, "my_employee_ui", 96, {76, 70});
    // Parented to the tile, not the column, so it overlays the card; the shrink flags put it in
    // the top right corner.
    TextureRect* icon = MyEmployeeUI::add_icon(tile, "role_icon", tile, 24);
    icon->set_h_size_flags(Control::SIZE_SHRINK_END);
    icon->set_v_size_flags(Control::SIZE_SHRINK_BEGIN);
    MyEmployeeUI::add_button(tile);
    return tile;
}

}  // namespace

REGISTER_SCENE(MyEmployeeUI2::SCENE, false, make_tile);
