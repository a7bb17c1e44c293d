// What every button shares: pressing with the pointer, a finger or the keyboard, toggle mode,
// disabled state and button groups. Emits "pressed" on a completed press, "toggled" when the
// pressed state of a toggle button changes, "button_down" and "button_up".
#pragma once

#include "engine/ui/button_group.h"
#include "engine/ui/control.h"

class BaseButton : public Control {
    OBJ_CLASS(BaseButton, Control)

public:
    enum DrawMode { DRAW_NORMAL, DRAW_PRESSED, DRAW_HOVER, DRAW_DISABLED, DRAW_HOVER_PRESSED };
    enum ActionMode { ACTION_MODE_BUTTON_PRESS, ACTION_MODE_BUTTON_RELEASE };

    BaseButton();
    ~BaseButton() override;

    bool is_toggle_mode() const { return toggle_mode_; }
    void set_toggle_mode(bool on);
    // A toggle button's state. Changing it emits "toggled" (not "pressed").
    bool is_pressed() const { return pressed_; }
    void set_pressed(bool pressed);
    void set_pressed_no_signal(bool pressed);
    bool is_disabled() const { return disabled_; }
    void set_disabled(bool disabled);
    ActionMode get_action_mode() const { return action_mode_; }
    void set_action_mode(ActionMode m) { action_mode_ = m; }
    const Ref<ButtonGroup>& get_button_group() const { return group_; }
    void set_button_group(const Ref<ButtonGroup>& group);

    bool is_hovered() const { return hovering_; }
    // True while the pointer holds the button down over it.
    bool is_pressing() const { return press_attempt_ && pressing_inside_; }
    DrawMode get_draw_mode() const;

    // Runs a press as if the player made it.
    void press();

    void _gui_input(const InputEvent& event) override;
    void _notification(int what) override;

    static void bind_members(ClassBinder& b);

protected:
    void _copy_state_from(const Node& source) override;
    // Hook for subclasses: a completed press, before the signals.
    virtual void _pressed() {}
    virtual void _toggled(bool pressed) { (void)pressed; }

private:
    void on_press_completed();
    void apply_pressed(bool pressed, bool emit);

    bool toggle_mode_ = false;
    bool pressed_ = false;
    bool disabled_ = false;
    bool hovering_ = false;
    bool press_attempt_ = false;
    bool pressing_inside_ = false;
    ActionMode action_mode_ = ACTION_MODE_BUTTON_RELEASE;
    Ref<ButtonGroup> group_;
};
