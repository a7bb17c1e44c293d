// A button that adds a fixed amount to the whole number in a text field, as if the player had
// typed it: the field's text changes and it announces text_changed. Nothing happens when the
// result would be below min_number or longer than the field allows.
#pragma once

#include "engine/core/weak_ref.h"
#include "engine/ui/button.h"
#include "engine/ui/line_edit.h"

class IncrementButton : public Button {
    OBJ_CLASS(IncrementButton, Button)

public:
    WeakRef<LineEdit> increment_target;
    int64_t increment_amount = 0;
    int64_t min_number = 0;

    void _ready() override;
    void increment();

    static void bind_members(ClassBinder& b);
};
