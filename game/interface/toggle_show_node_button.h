// A toggle button whose state is the visibility of a control: on shows it, off hides it.
#pragma once

#include "engine/core/weak_ref.h"
#include "engine/ui/button.h"

class ToggleShowNodeButton : public Button {
    OBJ_CLASS(ToggleShowNodeButton, Button)

public:
    WeakRef<Control> control_node;

    ToggleShowNodeButton() { set_toggle_mode(true); }
    void _ready() override;

    static void bind_members(ClassBinder& b);

private:
    void on_toggled(bool on);
};
