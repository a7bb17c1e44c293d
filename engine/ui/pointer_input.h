// What controls take as the pointer: the left mouse button or the first finger. Twins made by
// emulation (mouse from touch and back) are ignored so one tap never counts twice.
#pragma once

#include "engine/input/input_event.h"

// A press or release of the pointer.
inline bool is_pointer_button(const InputEvent& e) {
    if (e.emulated) return false;
    if (e.type == InputEvent::MOUSE_BUTTON) return e.button_index == MOUSE_BUTTON_LEFT;
    return e.type == InputEvent::SCREEN_TOUCH && e.finger_index == 0;
}

// A move of the mouse or a drag of the first finger.
inline bool is_pointer_move(const InputEvent& e) {
    if (e.emulated) return false;
    return e.type == InputEvent::MOUSE_MOTION || (e.type == InputEvent::SCREEN_DRAG && e.finger_index == 0);
}
