// The recycle drop zone beside the desk seats: a seated employee dropped on it leaves its seat.
// Drags from anything but a seat are refused.
#pragma once

#include "engine/ui/panel_container.h"

class RecycleEmployee : public PanelContainer {
    OBJ_CLASS(RecycleEmployee, PanelContainer)

public:
    static constexpr const char* SCENE = "scene/start_company/recycle_employee";

    bool _can_drop_data(Vector2 at_position, const Variant& data) override;
    void _drop_data(Vector2 at_position, const Variant& data) override;
    static void bind_members(ClassBinder&) {}
};
