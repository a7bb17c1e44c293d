/*
 * Turns input events into held keys, buttons, touches and named actions. Each event updates the
 * raw device state, then is matched through the input map to actions, and each matching action
 * gains or loses the event's source. An action is down while it has at least one source, and its
 * press and release are stamped with the current frame, which the "just" queries compare with
 * frame_.
 */
#include "engine/input/input.h"

#include "engine/input/input_map.h"

Input& Input::get() {
    static Input input;
    return input;
}

bool Input::is_action_pressed(const String& action) const {
    auto it = actions_.find(action);
    return it != actions_.end() && !it->second.sources.empty();
}

// A press and release inside one frame (a wheel step, a quick tap) still counts as just pressed.
bool Input::is_action_just_pressed(const String& action) const {
    auto it = actions_.find(action);
    // pressed_once keeps an action that was never pressed from matching on its frame number alone.
    return it != actions_.end() && it->second.pressed_once && it->second.pressed_frame == frame_;
}

bool Input::is_action_just_released(const String& action) const {
    auto it = actions_.find(action);
    return it != actions_.end() && it->second.released_once && it->second.released_frame == frame_;
}

void Input::set_action_source(const String& action, const String& source, bool down) {
    ActionState& s = actions_[action];
    bool was = !s.sources.empty();
    if (down)
        s.sources.insert(source);
    else
        s.sources.erase(source);
    bool now = !s.sources.empty();
    // Only the change between no source and some source counts. With k65 and k68 both holding an
    // action, releasing k65 stamps nothing; releasing k68 then stamps the release.
    if (!was && now) {
        s.pressed_frame = frame_;
        s.pressed_once = true;
    } else if (was && !now) {
        s.released_frame = frame_;
        s.released_once = true;
    }
}

void Input::action_press(const String& action) { set_action_source(action, "manual", true); }
void Input::action_release(const String& action) { set_action_source(action, "manual", false); }

void Input::update_from_event(const InputEvent& e) {
    String source;
    switch (e.type) {
        case InputEvent::KEY:
            // Key repeats stop here, so they touch neither keys_ nor the actions.
            if (e.echo) return;
            if (e.pressed)
                keys_.insert(e.keycode);
            else
                keys_.erase(e.keycode);
            // The prefix keeps devices apart: key 1, button 1 and finger 1 become k1, m1 and t1.
            source = "k" + std::to_string(e.keycode);
            break;
        case InputEvent::MOUSE_BUTTON:
            mouse_position_ = e.position;
            if (e.button_index >= MOUSE_BUTTON_LEFT && e.button_index <= MOUSE_BUTTON_MIDDLE) {
                // Button 3 sets bit 1 << 2, which is 4; buttons outside the range leave the mask
                // alone but still drive actions.
                uint32_t bit = 1u << (e.button_index - 1);
                mouse_mask_ = e.pressed ? (mouse_mask_ | bit) : (mouse_mask_ & ~bit);
            }
            source = "m" + std::to_string(e.button_index);
            break;
        case InputEvent::MOUSE_MOTION:
            mouse_position_ = e.position;
            return;
        case InputEvent::SCREEN_TOUCH:
            if (e.pressed)
                touches_[e.finger_index] = e.position;
            else
                touches_.erase(e.finger_index);
            source = "t" + std::to_string(e.finger_index);
            break;
        case InputEvent::SCREEN_DRAG:
            touches_[e.finger_index] = e.position;
            return;
        case InputEvent::TEXT:
        case InputEvent::NONE:
            return;
    }
    for (const String& action : InputMap::get().actions_of(e)) set_action_source(action, source, e.pressed);
}

void Input::reset() {
    for (auto& [name, s] : actions_)
        if (!s.sources.empty()) {
            s.sources.clear();
            // Held actions report a release in this frame, as if their sources had been let go.
            s.released_frame = frame_;
            s.released_once = true;
        }
    keys_.clear();
    mouse_mask_ = 0;
    touches_.clear();
}
