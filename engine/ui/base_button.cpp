/*
 * Turns pointer and key input into presses, and keeps the latched state of toggle buttons and
 * their groups. Pointer input first arms press_attempt_, and a release inside the button, a key or
 * press() ends in on_press_completed, which toggles if needed and then sends the signals. State
 * changes go through apply_pressed, which also releases the other buttons of the group. Handlers
 * may free the button, so code that goes on after a signal looks its own id up in ObjectDB first.
 */
#include "engine/ui/base_button.h"

#include "engine/ui/pointer_input.h"

REGISTER_CLASS(BaseButton);

// The key handling in _gui_input requires focus, so the button must be able to take it.
BaseButton::BaseButton() { set_focus_mode(FOCUS_ALL); }

BaseButton::~BaseButton() {
    // The group lists its buttons as plain pointers, so a destroyed button has to take itself out.
    if (group_.is_valid()) group_->remove(this);
}

void BaseButton::set_toggle_mode(bool on) {
    // A button without toggle mode cannot stay latched; it is released without signals.
    if (!on && pressed_) apply_pressed(false, false);
    toggle_mode_ = on;
}

void BaseButton::set_pressed(bool pressed) {
    if (!toggle_mode_) return;
    apply_pressed(pressed, true);
}

void BaseButton::set_pressed_no_signal(bool pressed) {
    if (!toggle_mode_) return;
    apply_pressed(pressed, false);
}

void BaseButton::apply_pressed(bool pressed, bool emit) {
    // Stops repeated signals when nothing changes.
    if (pressed == pressed_) return;
    pressed_ = pressed;
    ObjectID self = get_instance_id();
    if (pressed && group_.is_valid()) {
        // The others are released first: with A latched, pressing B sends A's toggled(false)
        // before B's toggled(true).
        for (BaseButton* other : group_->get_buttons())
            if (other != this && other->pressed_) other->apply_pressed(false, emit);
    }
    if (!ObjectDB::get_instance(self)) return;
    if (emit) {
        _toggled(pressed);
        emit_signal("toggled", Array{pressed});
    }
}

void BaseButton::set_disabled(bool disabled) {
    disabled_ = disabled;
    if (disabled) {
        // Drops a press in progress, so its later release completes nothing. The latched state
        // stays.
        press_attempt_ = false;
        pressing_inside_ = false;
    }
}

void BaseButton::set_button_group(const Ref<ButtonGroup>& group) {
    if (group_.is_valid()) group_->remove(this);
    group_ = group;
    if (group_.is_valid()) {
        group_->add(this);
        // Joining a group forces toggle mode; leaving one does not switch it off.
        toggle_mode_ = true;
    }
}

BaseButton::DrawMode BaseButton::get_draw_mode() const {
    if (disabled_) return DRAW_DISABLED;
    bool down = is_pressing() || (toggle_mode_ && pressed_);
    if (is_pressing() && toggle_mode_ && pressed_) down = true;
    if (down) return hovering_ ? DRAW_HOVER_PRESSED : DRAW_PRESSED;
    return hovering_ ? DRAW_HOVER : DRAW_NORMAL;
}

void BaseButton::press() {
    if (disabled_) return;
    on_press_completed();
}

void BaseButton::on_press_completed() {
    ObjectID self = get_instance_id();
    if (toggle_mode_) {
        bool next = !pressed_;
        // In a group the pressed button stays pressed unless unpressing is allowed.
        if (!next && group_.is_valid() && !group_->allow_unpress) next = true;
        // Clicking the latched button of a group sends no "toggled", but "pressed" still follows.
        if (next != pressed_) apply_pressed(next, true);
        if (!ObjectDB::get_instance(self)) return;
    }
    _pressed();
    if (!ObjectDB::get_instance(self)) return;
    emit_signal("pressed");
    if (!ObjectDB::get_instance(self)) return;
    if (group_.is_valid()) group_->emit_signal("pressed", Array{Variant(static_cast<Object*>(this))});
}

void BaseButton::_gui_input(const InputEvent& event) {
    if (disabled_) return;
    ObjectID self = get_instance_id();
    if (is_pointer_button(event)) {
        if (event.pressed) {
            press_attempt_ = true;
            pressing_inside_ = true;
            emit_signal("button_down");
            if (!ObjectDB::get_instance(self)) return;
            if (action_mode_ == ACTION_MODE_BUTTON_PRESS) {
                // Already completed on the way down; clearing this keeps the release from
                // completing it again.
                press_attempt_ = false;
                on_press_completed();
            }
        } else if (press_attempt_) {
            // Tested before button_up, whose handlers could move the button.
            bool inside = has_point(event.position);
            press_attempt_ = false;
            pressing_inside_ = false;
            emit_signal("button_up");
            if (!ObjectDB::get_instance(self)) return;
            if (inside) on_press_completed();
        }
        return;
    }
    if (is_pointer_move(event) && press_attempt_) {
        // Leaving the button does not cancel the attempt; coming back before the release makes it
        // count again.
        pressing_inside_ = has_point(event.position);
        return;
    }
    // Key repeats are ignored, so holding the key presses once.
    if (event.is_key() && event.pressed && !event.echo && has_focus() &&
        (event.keycode == SDLK_RETURN || event.keycode == SDLK_KP_ENTER || event.keycode == SDLK_SPACE)) {
        accept_event();
        on_press_completed();
    }
}

void BaseButton::_notification(int what) {
    switch (what) {
        case NOTIFICATION_MOUSE_ENTER:
            hovering_ = true;
            break;
        case NOTIFICATION_MOUSE_EXIT:
            hovering_ = false;
            break;
        case NOTIFICATION_DRAG_BEGIN:
            // A press that turns into a drag must not end as a click.
            press_attempt_ = false;
            pressing_inside_ = false;
            break;
        default:
            break;
    }
}

void BaseButton::bind_members(ClassBinder& b) {
    // The setter ignores values while toggle mode is off, so toggle_mode has to be set first.
    b.property("button_pressed", &BaseButton::is_pressed, &BaseButton::set_pressed, PROPERTY_NONE);
    b.property("toggle_mode", &BaseButton::is_toggle_mode, &BaseButton::set_toggle_mode, PROPERTY_NONE);
    b.property("disabled", &BaseButton::is_disabled, &BaseButton::set_disabled, PROPERTY_NONE);
    b.method("press", &BaseButton::press);
    b.signal("pressed");
    b.signal("toggled");
    b.signal("button_down");
    b.signal("button_up");
}

void BaseButton::_copy_state_from(const Node& source) {
    Control::_copy_state_from(source);
    const auto& s = static_cast<const BaseButton&>(source);
    toggle_mode_ = s.toggle_mode_;
    pressed_ = s.pressed_;
    disabled_ = s.disabled_;
    action_mode_ = s.action_mode_;
    set_button_group(s.group_);
    // Set again because joining the group has just forced it on.
    toggle_mode_ = s.toggle_mode_;
}
