// A thrown spear: a rigid body under gravity that turns to point along its flight, is spent on
// the first fighter of the other side or on ground and walls it touches, and is knocked back by
// a shield. Frees itself 5 s after its throw. BattleSpear and BattleArrow are its two scenes'
// types.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/scene/rigid_body_2d.h"
#include "game/activities/battle/battle_projectile.h"

class BattleThrownSpear : public RigidBody2D, public BattleProjectile {
    OBJ_CLASS(BattleThrownSpear, RigidBody2D)

public:
    static constexpr double LIFETIME = 5.0;
    // Seconds a blocked spear tumbles before it goes.
    static constexpr double BLOCKED_LIFETIME = 0.5;

    double damage = 25.0;
    double launch_speed = 800.0;
    double rotation_follow_speed = 12.0;
    bool is_player_projectile = true;
    bool active = false;

    void setup(Vector2 direction, double power, bool is_player = true) override;

    void _ready() override;
    void _physics_process(double delta) override;

    static void bind_members(ClassBinder& b);

private:
    void apply_launch();
    void on_body_entered(Object* body);
    void on_shield_entered(Object* area);
    Task free_after(double sec);

    bool setup_called_ = false;
    Vector2 pending_velocity_;
};
