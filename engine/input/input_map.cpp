/*
 * Keeps a table from action name to bindings and tests events against it. Queries look the action
 * up and try its bindings in order until one matches, while edits change the table in place. The
 * constructor fills it through load_defaults(), so the first get() already returns a usable map.
 */
#include "engine/input/input_map.h"

#include "engine/core/print.h"

// Compares device and code only. Press state, echo and modifiers play no part, so a release
// matches as well as a press, and Ctrl+Enter matches a binding to Enter.
bool InputBinding::matches(const InputEvent& e) const {
    switch (kind) {
        case KEY:
            return e.type == InputEvent::KEY && e.keycode == code;
        // Emulated twins never match, so one press counts once.
        case MOUSE_BUTTON:
            return e.type == InputEvent::MOUSE_BUTTON && !e.emulated && e.button_index == code;
        // A negative code takes any finger: touch(-1) matches finger 3, touch(0) does not.
        case TOUCH:
            return e.type == InputEvent::SCREEN_TOUCH && !e.emulated && (code < 0 || e.finger_index == code);
    }
    return false;
}

InputMap& InputMap::get() {
    static InputMap map;
    return map;
}

// Indexing creates an empty list for a new name and leaves the bindings of an existing action
// alone.
void InputMap::add_action(const String& action) { actions_[action]; }

void InputMap::erase_action(const String& action) { actions_.erase(action); }

// Adds the action itself when it is new. A binding already in the list is not added twice.
void InputMap::action_add_binding(const String& action, InputBinding binding) {
    auto& list = actions_[action];
    for (const InputBinding& b : list)
        if (b == binding) return;
    list.push_back(binding);
}

// The action stays known with an empty list, so asking for it later gives false without the
// unknown-action error.
void InputMap::action_erase_bindings(const String& action) {
    auto it = actions_.find(action);
    if (it != actions_.end()) it->second.clear();
}

const std::vector<InputBinding>& InputMap::get_bindings(const String& action) const {
    // Static, because the method returns a reference that must outlive the call.
    static const std::vector<InputBinding> none;
    auto it = actions_.find(action);
    return it == actions_.end() ? none : it->second;
}

std::vector<String> InputMap::get_actions() const {
    std::vector<String> out;
    for (const auto& [name, b] : actions_) out.push_back(name);
    return out;
}

bool InputMap::event_is_action(const InputEvent& event, const String& action) const {
    auto it = actions_.find(action);
    if (it == actions_.end()) {
        // Each unknown name is reported once per process, since this query may run for every
        // event.
        static std::set<String> warned;
        if (warned.insert(action).second) print_error("[InputMap] unknown input action \"" + action + "\"");
        return false;
    }
    for (const InputBinding& b : it->second)
        if (b.matches(event)) return true;
    return false;
}

std::vector<String> InputMap::actions_of(const InputEvent& event) const {
    std::vector<String> out;
    for (const auto& [name, bindings] : actions_)
        for (const InputBinding& b : bindings)
            if (b.matches(event)) {
                out.push_back(name);
                // One matching binding is enough; going on could list the same action twice.
                break;
            }
    return out;
}

// Starts from an empty table, so actions and bindings added at run time are dropped as well.
void InputMap::load_defaults() {
    actions_.clear();
    for (const char* pointer_action : {"leftClick", "set_goal", "pick_fur"}) {
        action_add_binding(pointer_action, mouse(MOUSE_BUTTON_LEFT));
        action_add_binding(pointer_action, touch(0));
    }
    for (const char* back : {"ESC", "ui_cancel"}) {
        action_add_binding(back, key(SDLK_ESCAPE));
        action_add_binding(back, key(SDLK_AC_BACK));  // the phone's back request
    }
    action_add_binding("zoom_in", mouse(MOUSE_BUTTON_WHEEL_UP));
    action_add_binding("zoom_in", key(SDLK_EQUALS));
    action_add_binding("zoom_in", key(SDLK_KP_PLUS));
    action_add_binding("zoom_out", mouse(MOUSE_BUTTON_WHEEL_DOWN));
    action_add_binding("zoom_out", key(SDLK_MINUS));
    action_add_binding("zoom_out", key(SDLK_KP_MINUS));
    action_add_binding("ui_accept", key(SDLK_RETURN));
    action_add_binding("ui_accept", key(SDLK_KP_ENTER));
    action_add_binding("ui_accept", key(SDLK_SPACE));
    action_add_binding("ui_left", key(SDLK_LEFT));
    action_add_binding("ui_right", key(SDLK_RIGHT));
    action_add_binding("ui_up", key(SDLK_UP));
    action_add_binding("ui_down", key(SDLK_DOWN));
    action_add_binding("ui_focus_next", key(SDLK_TAB));
}
