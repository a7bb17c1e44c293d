// The desk-seat view of the open company: its seats (EmployeeStateUI) in the row
// employee_position_parent, seat_pos equal to child position, and a recycle zone. One scene per
// company kind, named by emp_scene_path of CompanyData; the company panel creates it with the
// company and frees it when the company is rebuilt, moved or closed.
#pragma once

#include <vector>

#include "engine/core/weak_ref.h"
#include "engine/ui/panel_container.h"
#include "game/careers/employee.h"

class EmployeeStateUI;

class CurrentEmployeeUI : public PanelContainer {
    OBJ_CLASS(CurrentEmployeeUI, PanelContainer)

public:
    // The seats in child order, collected on entering the tree.
    std::vector<WeakRef<EmployeeStateUI>> emp_pos_list;

    // Every seat showing emp is emptied.
    void remove_dup_before_place(const Ref<Employee>& emp);
    // Refreshes every seat's learning marker.
    void update_ui();
    void show_outline();
    // Seats the company panel's in_desk_employee (seat index -> Employee) seat by seat, which sets
    // the roles, redraws the company scene and recomputes; an index without a seat is skipped
    // with a log line.
    void load_ui();
    // The seat at position k, or null.
    EmployeeStateUI* seat(int64_t k) const;

    void _enter_tree() override;
    static void bind_members(ClassBinder& b);
};
