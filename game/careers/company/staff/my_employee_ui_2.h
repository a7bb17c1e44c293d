// A tile of the staff list: the employee's avatar, name and the icon of its role. Dropping a
// seated employee on it unseats that employee; list tiles do not swap with each other.
#pragma once

#include "game/careers/company/staff/my_employee_ui.h"

class MyEmployeeUI2 : public MyEmployeeUI {
    OBJ_CLASS(MyEmployeeUI2, MyEmployeeUI)

public:
    static constexpr const char* SCENE = "scene/start_company/my_employee_ui";

    void update_ui() override;
    void proxy_drop_data(Vector2 at_position, const Variant& data) override;
    static void bind_members(ClassBinder&) {}
};
