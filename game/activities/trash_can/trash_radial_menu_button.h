// The small ring menu of a trash can: one action button per text of menu_actions, copied from a
// hidden template, drawn in a screen overlay shared by every trash can. Opening springs the
// buttons out on a circle (the first straight above the centre); a press on one reports its text
// as an action id and closes the ring; it also closes on its own after auto_hide_delay seconds
// of real time. Presses that toggle the ring while it moves are ignored.
#pragma once

#include "engine/scene/timer.h"
#include "game/interface/ring_menu_button.h"

class TrashRadialMenuButton : public RingMenuButton {
    OBJ_CLASS(TrashRadialMenuButton, RingMenuButton)

public:
    static constexpr double AUTO_HIDE_DELAY_MIN = 0.1;
    static constexpr const char* OVERLAY_LAYER_NAME = "TrashRadialMenuLayer";
    static constexpr const char* OVERLAY_ROOT_NAME = "OverlayRoot";
    static constexpr int OVERLAY_LAYER_INDEX = 3;
    static constexpr const char* BUTTONS_NAME = "Buttons";
    static constexpr const char* TEMPLATE_NAME = "ActionButtonTemplate";
    static inline const Vector2 MIN_BUTTON_SCALE{1, 1};

    TrashRadialMenuButton();

    double auto_hide_delay = 2.5;  // seconds
    Array menu_actions{"搜寻", "查看", "清理"};

    bool _is_animating = false;

    void toggle_menu();
    void show_menu();
    void hide_menu() override;

    // The action buttons in order.
    std::vector<Button*> action_buttons() const;
    // Where action button i stands when the ring is open, relative to the container's origin.
    Vector2 open_position(size_t index, size_t count) const;
    // The auto-hide timer (null before the menu entered the tree).
    Timer* auto_hide_timer() const { return timer_.get(); }

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    void setup_overlay();
    void build_buttons();
    void place_buttons() override;
    void animate(bool opening);
    void on_animation_finished(bool opening) override;
    void on_action_pressed(const String& action);

    WeakRef<Timer> timer_;
};
