// The staff list of the company panel (its child MyEmployeePanel): one tile per hired employee in
// hiring order, from which employees are dragged onto desk seats and back. It shows the company
// panel's own hire list (shared, not copied) and rebuilds itself whenever it becomes visible and,
// while shown, whenever the recruitment board hands over a hire.
#pragma once

#include "engine/ui/panel_container.h"

class MyEmployeePanel : public PanelContainer {
    OBJ_CLASS(MyEmployeePanel, PanelContainer)

public:
    static constexpr const char* SCENE = "scene/start_company/my_employee_panel";

    // The company panel's hired employees (Employee objects).
    Array cache_hired_employee;

    // Keeps the list and rebuilds.
    void register_ui(const Array& hired);
    // Frees every tile and makes one list tile per hired employee, read anew from the company
    // panel (get_hired_employees) when there is one.
    void update_ui1();

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    // Rebuilds while shown.
    void on_visibility_changed();
    void follow_recruitment();
};
