// Switches between the home camera and the outside camera; enabled only while an outside camera
// is chosen, as the bottom-right menu's camera button is.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/ui/button.h"

class CameraSwitchButton : public Button {
    OBJ_CLASS(CameraSwitchButton, Button)

public:
    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    Task connect_camera();
    void set_disabled_by_outside_cam(bool has_outside_cam);
    void on_switch();
};
