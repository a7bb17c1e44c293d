// Switches between the home camera and the outside camera. The bottom-right menu enables it
// only while an outside camera exists.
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
    void on_switch();
};
