// A button that closes the scene it belongs to (its owner) when pressed and announces it with
// on_close_owner. By default it hides the owner; with free_owner set it ends the owner for good:
// through the owner's delayed_close when it offers one, else freed at the end of the frame.
#pragma once

#include "engine/ui/button.h"

class CloseOwnerParentButton : public Button {
    OBJ_CLASS(CloseOwnerParentButton, Button)

public:
    static constexpr const char* DELAYED_CLOSE = "delayed_close";

    bool free_owner = false;

    void _ready() override;
    // Hides the owner's parent.
    void close_owner_parent();

    static void bind_members(ClassBinder& b);

private:
    void on_pressed();
};
