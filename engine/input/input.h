// What the player is holding right now: action, key and button states, "just pressed" for the
// current frame, and the pointer position. Fed by the input router with every event.
#pragma once

#include <map>
#include <set>

#include "engine/input/input_event.h"

class Input {
public:
    static Input& get();

    bool is_action_pressed(const String& action) const;
    // Pressed / released during the current frame.
    bool is_action_just_pressed(const String& action) const;
    bool is_action_just_released(const String& action) const;
    double get_action_strength(const String& action) const { return is_action_pressed(action) ? 1.0 : 0.0; }
    // Presses and releases an action by hand (tests, on-screen buttons).
    void action_press(const String& action);
    void action_release(const String& action);

    bool is_key_pressed(Key key) const { return keys_.count(key) != 0; }
    bool is_mouse_button_pressed(int button) const { return (mouse_mask_ >> (button - 1)) & 1u; }
    uint32_t get_mouse_button_mask() const { return mouse_mask_; }
    Vector2 get_mouse_position() const { return mouse_position_; }
    // Fingers down, by index, with their positions.
    const std::map<int, Vector2>& get_touches() const { return touches_; }

    // Frame bookkeeping: the router starts a frame before it delivers that frame's events.
    void begin_frame() { ++frame_; }
    uint64_t get_frame() const { return frame_; }
    // Updates the state from one event (the router calls this for every event).
    void update_from_event(const InputEvent& event);
    // Forgets everything held (focus lost, tests).
    void reset();

private:
    struct ActionState {
        std::set<String> sources;  // bindings holding it down
        uint64_t pressed_frame = 0;
        uint64_t released_frame = 0;
        bool pressed_once = false;
        bool released_once = false;
    };
    void set_action_source(const String& action, const String& source, bool down);

    std::map<String, ActionState> actions_;
    std::set<Key> keys_;
    uint32_t mouse_mask_ = 0;
    Vector2 mouse_position_;
    std::map<int, Vector2> touches_;
    uint64_t frame_ = 1;
};
