// The base of the pop-up panels (item details, recipe details, shop pop-ups): hidden when it
// starts, with a flag telling whether it is showing. The base ignores input; pop-ups built on
// it take the events that reach them and close on a left press (close_on_left_press).
#pragma once

#include "engine/ui/control.h"

class BasePopUp : public Control {
    OBJ_CLASS(BasePopUp, Control)

public:
    bool is_showing = false;

    void _ready() override;
    void _gui_input(const InputEvent& event) override;
    // Escape or back closes the pop-up as a press on it does (the router calls it by name).
    bool _back_requested();

    static void bind_members(ClassBinder& b);

protected:
    // For pop-ups built on this base: takes the event and, on a left mouse press, hides the
    // pop-up and clears is_showing.
    void close_on_left_press(const InputEvent& event);
};
