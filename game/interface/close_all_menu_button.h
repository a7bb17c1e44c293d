// A button that closes every open menu (MenuManager's hide_all_nodes) when pressed.
#pragma once

#include "engine/ui/button.h"

class CloseAllMenuButton : public Button {
    OBJ_CLASS(CloseAllMenuButton, Button)

public:
    void _ready() override;

    static void bind_members(ClassBinder& b);

private:
    void on_pressed();
};
