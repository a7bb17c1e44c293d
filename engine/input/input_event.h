// One thing the player did: a mouse button or wheel step, pointer motion, a touch or drag of a
// finger, a key or typed text. Positions are in logical screen pixels (1280x720).
#pragma once

#include <SDL2/SDL_keycode.h>
#include <cstdint>

#include "engine/core/variant.h"

using Key = int32_t;  // SDL key codes

enum MouseButton : int {
    MOUSE_BUTTON_NONE = 0,
    MOUSE_BUTTON_LEFT = 1,
    MOUSE_BUTTON_RIGHT = 2,
    MOUSE_BUTTON_MIDDLE = 3,
    MOUSE_BUTTON_WHEEL_UP = 4,
    MOUSE_BUTTON_WHEEL_DOWN = 5,
    MOUSE_BUTTON_WHEEL_LEFT = 6,
    MOUSE_BUTTON_WHEEL_RIGHT = 7,
};

enum KeyModifier : uint32_t {
    KEY_MOD_NONE = 0,
    KEY_MOD_SHIFT = 1u << 0,
    KEY_MOD_CTRL = 1u << 1,
    KEY_MOD_ALT = 1u << 2,
    KEY_MOD_META = 1u << 3,
};

struct InputEvent {
    enum Type {
        NONE,
        MOUSE_BUTTON,  // also wheel steps: buttons WHEEL_*, pressed then released
        MOUSE_MOTION,
        SCREEN_TOUCH,  // a finger down or up
        SCREEN_DRAG,   // a finger moving
        KEY,
        TEXT,  // typed text (UTF-8), after keyboard layout and input method
    };

    Type type = NONE;
    Vector2 position;  // pointer or finger position
    Vector2 relative;  // motion and drag: movement since the last event
    int button_index = MOUSE_BUTTON_NONE;
    uint32_t button_mask = 0;  // motion: held buttons (bit button_index - 1)
    bool pressed = false;      // buttons, touches, keys
    bool double_click = false;
    bool echo = false;     // keys: auto-repeat
    double factor = 1.0;   // wheel: step size
    int finger_index = 0;  // touch and drag
    Key keycode = SDLK_UNKNOWN;
    uint32_t modifiers = KEY_MOD_NONE;
    String text;            // TEXT
    bool emulated = false;  // a touch made from the mouse (or the reverse)

    // Builders for injection and tests.
    static InputEvent mouse_button(Vector2 pos, int button, bool pressed, bool double_click = false);
    static InputEvent mouse_motion(Vector2 pos, Vector2 relative, uint32_t button_mask = 0);
    static InputEvent wheel(Vector2 pos, int button, bool pressed, double factor = 1.0);
    static InputEvent touch(int finger, Vector2 pos, bool pressed);
    static InputEvent drag(int finger, Vector2 pos, Vector2 relative);
    static InputEvent key(Key keycode, bool pressed, uint32_t modifiers = 0, bool echo = false);
    static InputEvent text_input(const String& text);

    bool is_mouse_button() const { return type == MOUSE_BUTTON; }
    bool is_mouse_motion() const { return type == MOUSE_MOTION; }
    bool is_touch() const { return type == SCREEN_TOUCH; }
    bool is_drag() const { return type == SCREEN_DRAG; }
    bool is_key() const { return type == KEY; }
    bool is_text() const { return type == TEXT; }
    // Mouse buttons, touches and keys that went down / up.
    bool is_pressed() const { return pressed; }
    bool is_released() const { return (type == MOUSE_BUTTON || type == SCREEN_TOUCH || type == KEY) && !pressed; }
    // A finger that went down on the screen, not a touch made from a mouse click.
    bool is_touch_press() const { return type == SCREEN_TOUCH && pressed && !emulated; }
    // A mouse button that went down, not one made from a finger.
    bool is_mouse_press(int button = MOUSE_BUTTON_LEFT) const {
        return type == MOUSE_BUTTON && pressed && !emulated && button_index == button;
    }
    // Whether the event has a screen position (mouse, touch, drag).
    bool is_pointer() const {
        return type == MOUSE_BUTTON || type == MOUSE_MOTION || type == SCREEN_TOUCH || type == SCREEN_DRAG;
    }

    // Named actions (see InputMap): matches the action's bindings at all, pressed, released.
    bool is_action(const String& action) const;
    bool is_action_pressed(const String& action, bool allow_echo = false) const;
    bool is_action_released(const String& action) const;

    // The same event with its position moved by an offset (into a control's local frame).
    InputEvent translated(Vector2 offset) const;
    String to_string() const;
};
