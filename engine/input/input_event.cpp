/*
 * Builds input events by value and answers questions about them. Each builder starts from a
 * default InputEvent and sets just the fields its type uses, so the others keep their header
 * defaults, emulated = false among them. Action queries go to the shared InputMap, which compares
 * the event with the bindings of the named action.
 */
#include "engine/input/input_event.h"

#include "engine/input/input_map.h"

InputEvent InputEvent::mouse_button(Vector2 pos, int button, bool pressed, bool double_click) {
    InputEvent e;
    e.type = MOUSE_BUTTON;
    e.position = pos;
    e.button_index = button;
    e.pressed = pressed;
    e.double_click = double_click;
    return e;
}

InputEvent InputEvent::mouse_motion(Vector2 pos, Vector2 relative, uint32_t button_mask) {
    InputEvent e;
    e.type = MOUSE_MOTION;
    e.position = pos;
    e.relative = relative;
    e.button_mask = button_mask;
    return e;
}

// One call makes half of a wheel step; the caller sends a press and then a release. The event type
// stays MOUSE_BUTTON, so a wheel step can be bound to an action like a button.
InputEvent InputEvent::wheel(Vector2 pos, int button, bool pressed, double factor) {
    InputEvent e = mouse_button(pos, button, pressed);
    e.factor = factor;
    return e;
}

InputEvent InputEvent::touch(int finger, Vector2 pos, bool pressed) {
    InputEvent e;
    e.type = SCREEN_TOUCH;
    e.finger_index = finger;
    e.position = pos;
    e.pressed = pressed;
    return e;
}

InputEvent InputEvent::drag(int finger, Vector2 pos, Vector2 relative) {
    InputEvent e;
    e.type = SCREEN_DRAG;
    e.finger_index = finger;
    e.position = pos;
    e.relative = relative;
    return e;
}

InputEvent InputEvent::key(Key keycode, bool pressed, uint32_t modifiers, bool echo) {
    InputEvent e;
    e.type = KEY;
    e.keycode = keycode;
    e.pressed = pressed;
    e.modifiers = modifiers;
    e.echo = echo;
    return e;
}

InputEvent InputEvent::text_input(const String& text) {
    InputEvent e;
    e.type = TEXT;
    e.text = text;
    return e;
}

bool InputEvent::is_action(const String& action) const { return InputMap::get().event_is_action(*this, action); }

// The type and state are tested before the map is asked, so a motion or a release costs no lookup.
// A key held down repeats with echo = true and counts again only when allow_echo is set.
bool InputEvent::is_action_pressed(const String& action, bool allow_echo) const {
    if (type != KEY && type != MOUSE_BUTTON && type != SCREEN_TOUCH) return false;
    if (!pressed || (echo && !allow_echo)) return false;
    return is_action(action);
}

// is_released() checks the type too, because pressed is also false in motion, drag and text
// events.
bool InputEvent::is_action_released(const String& action) const { return is_released() && is_action(action); }

// Only the position moves: relative is a difference of two positions, which a shifted origin
// leaves unchanged.
InputEvent InputEvent::translated(Vector2 offset) const {
    InputEvent e = *this;
    e.position += offset;
    return e;
}

String InputEvent::to_string() const {
    switch (type) {
        case MOUSE_BUTTON:
            return format("InputEventMouseButton(button=%d, pressed=%s, position=(%f, %f))", button_index,
                          pressed ? "true" : "false", position.x, position.y);
        case MOUSE_MOTION:
            return format("InputEventMouseMotion(position=(%f, %f), relative=(%f, %f))", position.x, position.y,
                          relative.x, relative.y);
        case SCREEN_TOUCH:
            return format("InputEventScreenTouch(index=%d, pressed=%s, position=(%f, %f))", finger_index,
                          pressed ? "true" : "false", position.x, position.y);
        case SCREEN_DRAG:
            return format("InputEventScreenDrag(index=%d, position=(%f, %f))", finger_index, position.x, position.y);
        case KEY:
            return format("InputEventKey(keycode=%d, pressed=%s, echo=%s)", keycode, pressed ? "true" : "false",
                          echo ? "true" : "false");
        case TEXT:
            return "InputEventText(" + text + ")";
        case NONE:
            break;
    }
    return "InputEvent()";
}
