/*
 * Gathers the desk seats of a company view into an indexed list, passes employees to them, and
 * registers one scene factory per company kind that builds such a view. Entering the tree must
 * come first: _enter_tree fills emp_pos_list, through which the other methods reach the seats.
 * load_ui hands the company panel's seating table to the seats, whose register_ui reports back to
 * the panel; a drop from a list tile arrives the other way, as a signal that empties duplicates.
 */
#include "game/careers/company/staff/current_employee_ui.h"

#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "game/careers/company/company_seat_layout.h"
#include "game/careers/company/staff/employee_state_ui.h"
#include "game/careers/company/staff/recycle_employee.h"
#include "game/careers/company/staff/staff_company.h"
#include "game/careers/company_data.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(CurrentEmployeeUI);

using widget_layout::part;
using widget_layout::unique;

void CurrentEmployeeUI::_enter_tree() {
    // Entering the tree again collects the seats anew; without the clear the list would hold them
    // twice.
    emp_pos_list.clear();
    Node* row = unique<Node>(this, "employee_position_parent");
    if (!row) return;
    for (Node* child : row->get_children()) {
        auto* seat = dynamic_cast<EmployeeStateUI*>(child);
        if (!seat) continue;
        // seat(k) goes by position in this list, so the row has to hold its seats in seat_pos
        // order.
        emp_pos_list.emplace_back(seat);
        // A seat keeps its connection when the view leaves and re-enters the tree; the check
        // prevents a second one.
        if (!seat->is_connected("remove_dup_before_place", Callable(this, "remove_dup_before_place")))
            seat->connect("remove_dup_before_place", Callable(this, "remove_dup_before_place"));
    }
}

// The sign is tested before the cast, since -1 as size_t would be a huge index. With 4 seats, 0 to
// 3 name a seat and 4 gives null; a seat already freed gives null too.
EmployeeStateUI* CurrentEmployeeUI::seat(int64_t k) const {
    return k >= 0 && size_t(k) < emp_pos_list.size() ? emp_pos_list[size_t(k)].get() : nullptr;
}

void CurrentEmployeeUI::remove_dup_before_place(const Ref<Employee>& emp) {
    if (emp.is_null()) return;
    // Emptying goes through the seat's own register_ui. If two seats show emp, the first leaves
    // the role alone because the second still shows it, and emptying the second clears it.
    for (const WeakRef<EmployeeStateUI>& ref : emp_pos_list)
        if (EmployeeStateUI* s = ref.get(); s && s->cache_employee == emp) s->register_ui(Ref<Employee>());
}

void CurrentEmployeeUI::update_ui() {
    for (const WeakRef<EmployeeStateUI>& ref : emp_pos_list)
        if (EmployeeStateUI* s = ref.get()) s->update_ui2();
}

void CurrentEmployeeUI::show_outline() {
    for (const WeakRef<EmployeeStateUI>& ref : emp_pos_list)
        if (EmployeeStateUI* s = ref.get()) s->show_outline(true);
}

void CurrentEmployeeUI::load_ui() {
    Node* company = staff_company::panel();
    if (!company) return;
    // The panel's table changes while the seats report back: walk a copy.
    for (const auto& [k, e] : company->get("in_desk_employee").as_dict().duplicate()) {
        EmployeeStateUI* s = seat(k.to_int());
        if (!s) {
            Logger::warn("[CurrentEmployeeUI] no seat %d for a seated employee", k.to_int());
            continue;
        }
        s->register_ui(Ref<Employee>(variant_as<Employee>(e)));
    }
}

void CurrentEmployeeUI::bind_members(ClassBinder& b) {
    // The signal carries the employee as an object or nil inside an array, so it is unpacked and
    // cast here.
    b.method_v("remove_dup_before_place", [](Object* o, const Array& a) {
        static_cast<CurrentEmployeeUI*>(o)->remove_dup_before_place(Ref<Employee>(variant_as<Employee>(a.get(0))));
    });
    b.method("update_ui", &CurrentEmployeeUI::update_ui);
    b.method("show_outline", &CurrentEmployeeUI::show_outline);
    b.method("load_ui", &CurrentEmployeeUI::load_ui);
}

namespace {

Node* make_seat_view(const company_seat_layout::Kind& kind) {
    auto* view = new CurrentEmployeeUI();
    view->set_name(String("emp_scene_") + kind.name);
    view->set_theme_type_variation(GameTheme::CARD);
    auto* column = part(view, new VBoxContainer(), "Column", view);
    auto* caption = part(column, new Label("SEATS_TITLE"), "Caption", view);
    caption->set_theme_type_variation(GameTheme::CAPTION);
    auto* row = part(column, new HBoxContainer(), "Row", view);
    row->add_theme_constant_override("separation", 8);
    auto* seats = part(row, new GridContainer(), "employee_position_parent", view, true);
    // One column per role keeps the seats in a single row.
    seats->set_columns(int(kind.roles.size()));
    seats->add_theme_constant_override("h_separation", 4);
    seats->add_theme_constant_override("v_separation", 6);
    for (size_t k = 0; k < kind.roles.size(); ++k) {
        auto* seat = object_cast<EmployeeStateUI>(SceneRegistry::instantiate(EmployeeStateUI::SCENE));
        // Stopping instead of skipping keeps seat_pos equal to the child position; a gap would
        // shift the later seats.
        if (!seat) break;
        seat->seat_pos = int64_t(k);
        seat->seat_role = company_seat_layout::role(kind.roles[k]);
        part(seats, seat, "seat" + std::to_string(k), view);
    }
    if (Node* recycle = SceneRegistry::instantiate(RecycleEmployee::SCENE)) {
        part(row, recycle, "recycle_employee", view, true);
        static_cast<Control*>(recycle)->set_v_size_flags(Control::SIZE_FILL);
    }
    return view;
}

// Only the initialiser matters: it registers the scenes during static initialisation. The
// factories hold kind by reference and run later, so the list behind kinds() has to live on.
const bool registered [[maybe_unused]] = [] {
    for (const company_seat_layout::Kind& kind : company_seat_layout::kinds())
        SceneRegistry::register_scene(String(CompanyData::SCENE_FOLDER) + "emp_scene_" + kind.name,
                                      [&kind] { return make_seat_view(kind); });
    return true;
}();

}  // namespace
