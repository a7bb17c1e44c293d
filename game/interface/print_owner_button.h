// A button that logs the path of the scene it belongs to when pressed (a layout aid).
#pragma once

#include "engine/ui/button.h"

class PrintOwnerButton : public Button {
    OBJ_CLASS(PrintOwnerButton, Button)

public:
    void _ready() override;

    static void bind_members(ClassBinder& b);

private:
    void on_pressed();
};
