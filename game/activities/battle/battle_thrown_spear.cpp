/*
 * Launches a spear, steers its rotation and ends it on a hit, a block or a timeout. setup stores
 * the velocity, and whichever comes second, setup or entering the tree, applies it. The active
 * flag is shared by both contact handlers: the first contact that counts clears it, and later ones
 * are ignored.
 */
#include "game/activities/battle/battle_thrown_spear.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/scene/area_2d.h"
#include "game/activities/battle/battle_character.h"

REGISTER_CLASS(BattleThrownSpear);

void BattleThrownSpear::_ready() {
    // The rotation is set by hand each physics step, so collisions must not spin the body.
    lock_rotation = true;
    // A rigid body reports body_entered only with monitoring on and room for at least one contact.
    contact_monitor = true;
    max_contacts_reported = 4;
    connect("body_entered", Callable([this](const Array& a) { on_body_entered(a.get(0).as_object()); }, this));
    if (auto* detector = get_node_as<Area2D>(NodePath("ShieldDetector")))
        detector->connect("area_entered",
                          Callable([this](const Array& a) { on_shield_entered(a.get(0).as_object()); }, this));
    if (setup_called_) apply_launch();
}

void BattleThrownSpear::setup(Vector2 direction, double power, bool is_player) {
    is_player_projectile = is_player;
    active = true;
    // Flies through its own side's fighter.
    collision_mask &= ~(is_player ? BattleCharacter::LAYER_PLAYER : BattleCharacter::LAYER_ENEMY);
    setup_called_ = true;
    pending_velocity_ = direction.normalized() * power;
    if (is_inside_tree()) apply_launch();
}

void BattleThrownSpear::apply_launch() {
    linear_velocity = pending_velocity_;
    set_rotation(std::atan2(linear_velocity.y, linear_velocity.x));
    start_task(this, free_after(LIFETIME));
}

Task BattleThrownSpear::free_after(double sec) {
    co_await seconds(sec);
    queue_free();
}

void BattleThrownSpear::_physics_process(double delta) {
    if (active && linear_velocity.length() > 0.001) {
        double target = std::atan2(linear_velocity.y, linear_velocity.x);
        // The remainder picks the shorter way round: from 3.0 to -3.0 it gives about 0.28, not -6.
        // At 60 steps a second 12 / 60 = 0.2 of that is turned per step, and the clamp prevents
        // overshooting on long steps.
        double diff = std::remainder(target - get_rotation(), 2 * M_PI);
        set_rotation(get_rotation() + diff * std::clamp(rotation_follow_speed * delta, 0.0, 1.0));
        angular_velocity = 0.0;
    }
    RigidBody2D::_physics_process(delta);
}

void BattleThrownSpear::on_body_entered(Object* body) {
    if (!active || !BattleProjectile::hit_body(body, is_player_projectile, damage)) return;
    // queue_free does not delete at once, so the flag keeps another contact from dealing damage
    // again.
    active = false;
    queue_free();
}

void BattleThrownSpear::on_shield_entered(Object* area) {
    if (!active || !BattleProjectile::blocks(object_cast<Area2D>(area), is_player_projectile)) return;
    active = false;
    linear_velocity = Vector2(Random::randf_range(-200.0, 200.0), -300.0);
    // The lifetime timer from the launch keeps running; whichever ends first frees the spear.
    start_task(this, free_after(BLOCKED_LIFETIME));
}

void BattleThrownSpear::bind_members(ClassBinder& b) {
    b.property("damage", &BattleThrownSpear::damage);
    b.property("launch_speed", &BattleThrownSpear::launch_speed);
    b.property("rotation_follow_speed", &BattleThrownSpear::rotation_follow_speed);
    b.property("active", &BattleThrownSpear::active, PROPERTY_NONE);
    b.property("is_player_projectile", &BattleThrownSpear::is_player_projectile, PROPERTY_NONE);
    b.method("setup", &BattleThrownSpear::setup);
}
