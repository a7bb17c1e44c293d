// The battle's controls: arrow keys and four touch buttons drive the player's fighter (walk,
// spear charge and release, dart); with both directions held the one pressed last wins, and a
// cooling weapon's button is greyed and refuses presses.
#pragma once

#include "engine/core/weak_ref.h"
#include "engine/ui/control.h"

class BattlePlayer;

class BattleController : public Control {
    OBJ_CLASS(BattleController, Control)

public:
    static constexpr double BUTTON_DISABLED_ALPHA = 0.4;
    static constexpr double BUTTON_ENABLED_ALPHA = 1.0;

    void set_player(BattlePlayer* p);
    BattlePlayer* get_player() const;

    // The inputs, from keys or touch buttons.
    void press_left();
    void release_left();
    void press_right();
    void release_right();
    void press_spear();
    void release_spear();
    void press_dart();

    bool is_spear_locked() const { return spear_locked_; }
    bool is_dart_locked() const { return dart_locked_; }

    void _ready() override;
    void _unhandled_input(const InputEvent& event) override;

    static void bind_members(ClassBinder& b);

private:
    void apply_movement();
    void on_weapon_cooldown_changed(int attack_type, double time_left);
    Control* button(const char* name) const;

    WeakRef<BattlePlayer> player_;
    bool left_held_ = false;
    bool right_held_ = false;
    int move_preference_ = 0;
    bool spear_locked_ = false;
    bool dart_locked_ = false;
    bool spear_press_active_ = false;
};
