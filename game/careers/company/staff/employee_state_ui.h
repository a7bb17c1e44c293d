// A desk seat of the open company: a tile whose employee sits at the seat marker of the same
// index in the company scene and takes the seat's role. Seating and unseating go to the company
// panel (place_employee). Its outline shows on every seat while an employee is dragged and hides
// when any drag ends; a marker shows while the seated employee has a learning item.
#pragma once

#include "game/careers/company/staff/my_employee_ui.h"

class EmployeeStateUI : public MyEmployeeUI {
    OBJ_CLASS(EmployeeStateUI, MyEmployeeUI)

public:
    static constexpr const char* SCENE = "scene/start_company/employee_state_ui";
    // The picture of the learning marker.
    static constexpr const char* LEARNING_MARK = "scene/start_company/learning_mark";

    // Position among the seats of the seat view, from 0; the index of the company scene's marker.
    int64_t seat_pos = 0;
    // Employee::ROLE_WORKER or Employee::ROLE_MANAGER.
    String seat_role = Employee::ROLE_WORKER;

    // Seats e (none empties the seat): an emptied seat clears its employee's role unless another
    // seat shows that employee now, a seated employee takes seat_role; then the company panel
    // records the seat and recomputes.
    void register_ui(const Ref<Employee>& e) override;
    void update_ui() override;
    // The learning marker shows exactly while the seated employee has a learning item.
    void update_ui2();
    void show_outline(bool on = true);

    // See the drop table of the seat view: from another seat a move or swap; from a list tile
    // every seat showing the employee empties first; from anything else a plain seating.
    void proxy_drop_data(Vector2 at_position, const Variant& data) override;

    void _notification(int what) override;
    static void bind_members(ClassBinder& b);

private:
    bool seated_elsewhere(const Ref<Employee>& e) const;
};
