// A button that hides the scene it belongs to (its owner) when pressed and announces it with
// on_close_owner.
#pragma once

#include "engine/ui/button.h"

class CloseOwnerParentButton : public Button {
    OBJ_CLASS(CloseOwnerParentButton, Button)

public:
    void _ready() override;
    // Hides the owner's parent.
    void close_owner_parent();

    static void bind_members(ClassBinder& b);

private:
    void on_pressed();
};
