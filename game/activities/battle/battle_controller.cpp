/*
 * Turns key events and touch-button signals into the same press and release calls, so both routes
 * share one set of held and locked flags. The movement calls change the flags and let
 * apply_movement work out a single direction for the fighter. The weapon calls reach the fighter
 * unless that weapon is locked, and the locks follow the fighter's weapon_cooldown_changed signal.
 * The fighter is held weakly, so calls that need it return early once it is gone.
 */
#include "game/activities/battle/battle_controller.h"

#include "engine/input/input_router.h"
#include "game/activities/battle/battle_player.h"

REGISTER_CLASS(BattleController);

BattlePlayer* BattleController::get_player() const { return player_.get(); }

Control* BattleController::button(const char* name) const { return object_cast<Control>(find_child(name)); }

void BattleController::_ready() {
    struct Wire {
        const char* name;
        const char* down;
        const char* up;
    };
    // The handlers are connected by name, so each name here must also be registered in
    // bind_members.
    const Wire wires[] = {
        {"LeftButton", "press_left", "release_left"},
        {"RightButton", "press_right", "release_right"},
        {"SpearButton", "press_spear", "release_spear"},
        {"DartButton", "press_dart", nullptr},
    };
    for (const Wire& w : wires) {
        Control* b = button(w.name);
        // A layout may lack one of the buttons; the rest are still wired.
        if (!b) continue;
        b->connect("button_down", Callable(this, w.down));
        if (w.up) b->connect("button_up", Callable(this, w.up));
    }
}

void BattleController::set_player(BattlePlayer* p) {
    player_ = WeakRef<BattlePlayer>(p);
    if (p)
        p->connect("weapon_cooldown_changed", Callable([this](const Array& a) {
                       on_weapon_cooldown_changed(int(a.get(0).to_int()), a.get(1).to_float());
                   }, this));
    // A direction already held when the fighter arrives takes effect at once, without a new press.
    apply_movement();
}

void BattleController::_unhandled_input(const InputEvent& event) {
    // Key repeats are dropped, so holding a key counts as one press.
    if (!event.is_key() || event.echo) return;
    struct Row {
        const char* action;
        void (BattleController::*on_press)();
        void (BattleController::*on_release)();
    };
    static const Row rows[] = {
        {"ui_left", &BattleController::press_left, &BattleController::release_left},
        {"ui_right", &BattleController::press_right, &BattleController::release_right},
        {"ui_up", &BattleController::press_spear, &BattleController::release_spear},
        {"ui_down", &BattleController::press_dart, nullptr},
    };
    for (const Row& r : rows) {
        if (event.is_action_pressed(r.action)) {
            (this->*r.on_press)();
            return;
        }
        // The dart row has no release handler, so letting go of ui_down does nothing.
        if (event.is_action_released(r.action) && r.on_release) {
            (this->*r.on_release)();
            return;
        }
    }
}

void BattleController::press_left() {
    left_held_ = true;
    move_preference_ = -1;
    apply_movement();
}

void BattleController::release_left() {
    left_held_ = false;
    apply_movement();
}

void BattleController::press_right() {
    right_held_ = true;
    move_preference_ = 1;
    apply_movement();
}

void BattleController::release_right() {
    right_held_ = false;
    apply_movement();
}

void BattleController::apply_movement() {
    BattlePlayer* p = player_.get();
    if (!p) return;
    // The preference counts only while both sides are held. Hold left, then press right: the
    // preference is 1 and the fighter walks right; release right and only left_held_ remains, so
    // it turns back to -1.
    int dir = left_held_ && right_held_ ? move_preference_ : left_held_ ? -1 : right_held_ ? 1 : 0;
    if (dir < 0)
        p->move_left();
    else if (dir > 0)
        p->move_right();
    else
        p->stop_move();
}

void BattleController::press_spear() {
    BattlePlayer* p = player_.get();
    if (!p || spear_locked_) return;
    // Remembers that this press reached the fighter. A press refused by the lock leaves it false,
    // so the matching release is ignored too.
    spear_press_active_ = true;
    p->start_charge_spear();
}

void BattleController::release_spear() {
    BattlePlayer* p = player_.get();
    if (!p || !spear_press_active_) return;
    spear_press_active_ = false;
    p->release_spear();
}

void BattleController::press_dart() {
    BattlePlayer* p = player_.get();
    if (!p || dart_locked_) return;
    p->fire_dart();
}

void BattleController::on_weapon_cooldown_changed(int attack_type, double time_left) {
    // The fighter's countdown ends with a report of exactly 0, and that report unlocks the weapon
    // and restores the button.
    bool cooling = time_left > 0.0;
    bool spear = attack_type == BattlePlayer::SPEAR;
    (spear ? spear_locked_ : dart_locked_) = cooling;
    if (Control* b = button(spear ? "SpearButton" : "DartButton"))
        b->set_modulate(Color(1, 1, 1, cooling ? BUTTON_DISABLED_ALPHA : BUTTON_ENABLED_ALPHA));
}

void BattleController::bind_members(ClassBinder& b) {
    b.method("set_player", &BattleController::set_player);
    b.method("press_left", &BattleController::press_left);
    b.method("release_left", &BattleController::release_left);
    b.method("press_right", &BattleController::press_right);
    b.method("release_right", &BattleController::release_right);
    b.method("press_spear", &BattleController::press_spear);
    b.method("release_spear", &BattleController::release_spear);
    b.method("press_dart", &BattleController::press_dart);
}
