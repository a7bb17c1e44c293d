// Hides the main menus and every open panel.
#pragma once

#include "engine/ui/button.h"

class HideMainMenuButton : public Button {
    OBJ_CLASS(HideMainMenuButton, Button)

public:
    static void bind_members(ClassBinder&) {}

protected:
    void _pressed() override;
};
