// The player's dart: an overlap area that flies straight at a constant speed, spinning, until it
// hits, is blocked by a shield or its 3 s lifetime ends.
#pragma once

#include "engine/scene/area_2d.h"
#include "engine/scene/coroutine.h"
#include "game/activities/battle/battle_projectile.h"

class BattleDart : public Area2D, public BattleProjectile {
    OBJ_CLASS(BattleDart, Area2D)

public:
    static constexpr double LIFETIME = 3.0;
    // Turns per second of the spinning picture.
    static constexpr double SPIN = 3.0;

    double damage = 15.0;
    double speed = 600.0;
    Vector2 direction{1, 0};
    bool is_player_projectile = true;
    bool active = false;

    void setup(Vector2 dir, double spd, bool is_player = true) override;
    bool is_lifetime_started() const { return lifetime_started_; }
    bool is_animating() const { return animating_; }

    void _ready() override;
    void _process(double delta) override;
    void _physics_process(double delta) override;

    static void bind_members(ClassBinder& b);

private:
    void on_body_entered(Object* body);
    void on_area_entered(Object* area);
    void start_lifetime();
    Task expire();

    bool lifetime_started_ = false;
    bool animation_pending_ = false;
    bool animating_ = false;
};
