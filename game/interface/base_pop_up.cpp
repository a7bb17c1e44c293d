/*
 * Gives pop-up panels their shared show-and-hide behaviour: hiding the control and clearing
 * is_showing happen together on both closing paths, so the flag stays in step with what is on
 * screen.
 */
#include "game/interface/base_pop_up.h"

void BasePopUp::_ready() { hide(); }

void BasePopUp::_gui_input(const InputEvent&) {}

bool BasePopUp::_back_requested() {
    hide();
    is_showing = false;
    return true;
}

void BasePopUp::close_on_left_press(const InputEvent& event) {
    // The event is taken before its kind is checked, so key, motion and right-button events passed
    // here are consumed too.
    accept_event();
    if (event.is_mouse_button() && event.pressed && event.button_index == MOUSE_BUTTON_LEFT) {
        hide();
        is_showing = false;
    }
}

void BasePopUp::bind_members(ClassBinder& b) {
    b.property("is_showing", &BasePopUp::is_showing, PROPERTY_NONE);
    b.method("_back_requested", &BasePopUp::_back_requested);
}

REGISTER_CLASS(BasePopUp);
