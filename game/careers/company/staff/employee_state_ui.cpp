/*
 * Keeps a seat's tile, its employee's role and the company panel's seating in step. Seating and
 * emptying both run through register_ui, which ends in the panel's place_employee and a refresh of
 * the learning marker. A drop from another seat exchanges the two occupants; one from a list tile
 * first has the seat view empty the seats showing that employee, by signal. The update methods
 * find their nodes by the names that make_seat gives them.
 */
#include "game/careers/company/staff/employee_state_ui.h"

#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/texture_rect.h"
#include "game/careers/company/staff/my_employee_ui_2.h"
#include "game/careers/company/staff/staff_company.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"

REGISTER_CLASS(EmployeeStateUI);

using widget_layout::part;
using widget_layout::unique;

// Looks through the sibling seats for the same Employee object, leaving this seat out; a seat
// without a parent finds none.
bool EmployeeStateUI::seated_elsewhere(const Ref<Employee>& e) const {
    if (Node* row = get_parent())
        for (Node* n : row->get_children())
            if (auto* other = dynamic_cast<EmployeeStateUI*>(n); other && other != this && other->cache_employee == e)
                return true;
    return false;
}

void EmployeeStateUI::register_ui(const Ref<Employee>& e) {
    // An occupant that a move already seated elsewhere keeps the role of that seat.
    if (cache_employee.is_valid() && e.is_null() && !seated_elsewhere(cache_employee)) cache_employee->role_id = "";
    // The role is cleared before this call because cache_employee is still the old occupant there;
    // afterwards it is the new one.
    MyEmployeeUI::register_ui(e);
    if (e.is_valid()) e->role_id = seat_role;
    // An emptied seat is reported too, with nil in place of the employee, so the panel hears of
    // both changes.
    staff_company::call("place_employee",
                        Array{e.is_valid() ? Variant(static_cast<Object*>(e.ptr())) : Variant(), seat_pos});
    update_ui2();
}

void EmployeeStateUI::update_ui() {
    // The base fills the tile first; the seat then writes its own role and name texts over it.
    MyEmployeeUI::update_ui();
    if (auto* icon = unique<TextureRect>(this, "role_icon")) icon->set_texture(role_texture(seat_role));
    const char* role = seat_role == Employee::ROLE_MANAGER ? "SEAT_ROLE_MANAGER" : "SEAT_ROLE_WORKER";
    if (auto* button = unique<Control>(this, "employee_button")) button->set_tooltip_text(role);
    // An empty seat names its role; a filled one its employee.
    if (auto* name = unique<Label>(this, "employee_name_label"))
        name->set_text(cache_employee.is_valid() ? cache_employee->employee_name : String(role));
    update_ui2();
}

void EmployeeStateUI::update_ui2() {
    if (auto* marker = unique<CanvasItem>(this, "learning_state_effect"))
        marker->set_visible(cache_employee.is_valid() && cache_employee->learning_item.is_valid());
}

void EmployeeStateUI::show_outline(bool on) {
    if (auto* outline = unique<CanvasItem>(this, "outline")) outline->set_visible(on);
}

void EmployeeStateUI::proxy_drop_data(Vector2, const Variant& data) {
    Object* orig = drag_origin(data);
    // Held in a local reference before the seats change, since emptying the source seat drops that
    // seat's hold on the employee.
    const Ref<Employee> dragged = dragged_employee(data);
    if (auto* seat = dynamic_cast<EmployeeStateUI*>(orig)) {
        if (seat == this) return;
        // The source takes this seat's occupant while cache_employee still names it. With A in
        // seat 0 and B in seat 2, dropping A on seat 2 puts B in seat 0, then A in seat 2. If seat
        // 2 was empty, seat 0 empties and A's role is cleared, then set again below.
        seat->register_ui(cache_employee);
    } else if (dynamic_cast<MyEmployeeUI2*>(orig)) {
        // Has to run before register_ui below, or the seat just filled would be emptied with the
        // others.
        emit_signal("remove_dup_before_place", Array{dragged.is_valid() ? Variant(static_cast<Object*>(dragged.ptr()))
                                                                        : Variant()});
    }
    register_ui(dragged);
}

void EmployeeStateUI::_notification(int what) {
    MyEmployeeUI::_notification(what);
    if (what == NOTIFICATION_DRAG_END) show_outline(false);
}

void EmployeeStateUI::bind_members(ClassBinder& b) {
    b.property("seat_pos", &EmployeeStateUI::seat_pos);
    b.property("seat_role", &EmployeeStateUI::seat_role);
    b.signal("remove_dup_before_place");
    b.method("update_ui2", &EmployeeStateUI::update_ui2);
    b.method("show_outline", &EmployeeStateUI::show_outline);
}

namespace {

Node* make_seat() {
    auto* seat = new EmployeeStateUI();
    // Wide enough for the longest role caption of the six languages.
    VBoxContainer* column = MyEmployeeUI::build_card(seat, "employee_state_ui", 84, {46, 60});
    auto* role_row = part(column, new HBoxContainer(), "RoleRow", seat);
    role_row->set_alignment(BoxContainer::ALIGNMENT_CENTER);
    // Lets the pointer through to the tile, so the role row does not catch presses or drops.
    role_row->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    MyEmployeeUI::add_icon(role_row, "role_icon", seat, 18);
    // The book in the corner while the seated employee studies.
    TextureRect* marker = MyEmployeeUI::add_icon(seat, "learning_state_effect", seat, 22);
    marker->set_texture(TextureCache::load(EmployeeStateUI::LEARNING_MARK));
    marker->set_h_size_flags(Control::SIZE_SHRINK_END);
    marker->set_v_size_flags(Control::SIZE_SHRINK_BEGIN);
    // Hidden until update_ui2 finds a learning item.
    marker->hide();
    auto* outline = part(seat, new Panel(), "outline", seat, true);
    outline->set_theme_type_variation(GameTheme::OUTLINE);
    outline->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    outline->hide();
    MyEmployeeUI::add_button(seat);
    return seat;
}

}  // namespace

REGISTER_SCENE(EmployeeStateUI::SCENE, false, make_seat);
