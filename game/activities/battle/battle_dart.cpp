/*
 * Moves a dart along a fixed direction and removes it on the first hit, block or timeout. It works
 * whether setup runs before or after the dart enters the tree: the spin and the lifetime start in
 * whichever of setup and _ready comes second. The active flag gates both the flight and the
 * overlap handlers.
 */
#include "game/activities/battle/battle_dart.h"

#include <cmath>

REGISTER_CLASS(BattleDart);

void BattleDart::_ready() {
    connect("body_entered", Callable([this](const Array& a) { on_body_entered(a.get(0).as_object()); }, this));
    connect("area_entered", Callable([this](const Array& a) { on_area_entered(a.get(0).as_object()); }, this));
    if (animation_pending_) {
        animation_pending_ = false;
        animating_ = true;
    }
    if (active) start_lifetime();
}

void BattleDart::setup(Vector2 dir, double spd, bool is_player) {
    direction = dir.normalized();
    speed = spd;
    is_player_projectile = is_player;
    active = true;
    set_rotation(std::atan2(direction.y, direction.x));
    if (is_inside_tree()) {
        animating_ = true;
        start_lifetime();
    } else {
        animation_pending_ = true;
    }
}

void BattleDart::start_lifetime() {
    // Keeps a repeated setup from starting a second expiry task.
    if (lifetime_started_) return;
    lifetime_started_ = true;
    start_task(this, expire());
}

Task BattleDart::expire() {
    co_await seconds(LIFETIME);
    queue_free();
}

void BattleDart::_process(double delta) {
    if (!animating_) return;
    if (Node2D* picture = get_node_as<Node2D>(NodePath("Sprite"))) picture->rotate(2 * M_PI * SPIN * delta);
}

void BattleDart::_physics_process(double delta) {
    // At speed 600 and a step of 1/60 s the dart advances 10 units.
    if (active) set_global_position(get_global_position() + direction * speed * delta);
    Area2D::_physics_process(delta);
}

void BattleDart::on_body_entered(Object* body) {
    if (!active || !BattleProjectile::hit_body(body, is_player_projectile, damage)) return;
    // Cleared before the deferred free, so another overlap reported in the meantime cannot deal
    // damage again.
    active = false;
    queue_free();
}

void BattleDart::on_area_entered(Object* area) {
    if (!active || !BattleProjectile::blocks(object_cast<Area2D>(area), is_player_projectile)) return;
    active = false;
    queue_free();
}

void BattleDart::bind_members(ClassBinder& b) {
    b.property("damage", &BattleDart::damage);
    b.property("speed", &BattleDart::speed);
    b.property("active", &BattleDart::active, PROPERTY_NONE);
    b.property("is_player_projectile", &BattleDart::is_player_projectile, PROPERTY_NONE);
}
