// A button that closes the scene it belongs to for good: announces on_close_owner, hides the
// owner and frees it a second later.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/ui/button.h"

class DestroyOwnerButton : public Button {
    OBJ_CLASS(DestroyOwnerButton, Button)

public:
    static constexpr double FREE_DELAY = 1.0;

    void _ready() override;

    static void bind_members(ClassBinder& b);

private:
    void on_pressed();
    static Task free_later(Node* owner);
};
