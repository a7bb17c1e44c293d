// The named actions of the game ("leftClick", "ESC", "zoom_in", ...) and the keys, mouse
// buttons and touches bound to them. Features ask for actions, never for devices.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "engine/input/input_event.h"

struct InputBinding {
    enum Kind { KEY, MOUSE_BUTTON, TOUCH };
    Kind kind = KEY;
    int code = 0;  // key code, mouse button, or finger index (-1: any finger)

    bool matches(const InputEvent& e) const;
    bool operator==(const InputBinding& o) const { return kind == o.kind && code == o.code; }
};

class InputMap {
public:
    // The process-wide map, filled with the default actions on first use.
    static InputMap& get();

    bool has_action(const String& action) const { return actions_.count(action) != 0; }
    void add_action(const String& action);
    void erase_action(const String& action);
    void action_add_binding(const String& action, InputBinding binding);
    void action_erase_bindings(const String& action);
    const std::vector<InputBinding>& get_bindings(const String& action) const;
    std::vector<String> get_actions() const;
    // Whether the event is one of the action's bindings.
    bool event_is_action(const InputEvent& event, const String& action) const;
    // Every action the event belongs to.
    std::vector<String> actions_of(const InputEvent& event) const;
    // Back to the default actions.
    void load_defaults();

    static InputBinding key(Key k) { return {InputBinding::KEY, int(k)}; }
    static InputBinding mouse(int button) { return {InputBinding::MOUSE_BUTTON, button}; }
    static InputBinding touch(int finger = 0) { return {InputBinding::TOUCH, finger}; }

private:
    InputMap() { load_defaults(); }
    std::map<String, std::vector<InputBinding>> actions_;
};
