/*
 * Holds what both fighters share: hit points, cooldown, gravity and access to the skeletal figure.
 * Changes to hit points and cooldown are announced by signals carrying the current and the full
 * value. The figure is looked up on each use, and a fighter without one skips its animations.
 */
#include "game/activities/battle/battle_character.h"

#include <algorithm>

#include "engine/runtime/skeleton_sprite.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(BattleCharacter);

void BattleCharacter::reset_cooldown() {
    current_cooldown = attack_cooldown;
    emit_signal("cooldown_changed", Array{current_cooldown, attack_cooldown});
}

void BattleCharacter::take_damage(double amount) {
    if (is_dead) return;
    // Reaching 0 does not kill by itself; is_dead changes only in _die.
    hp = std::max(0.0, hp - amount);
    emit_signal("hp_changed", Array{hp, max_hp});
}

// A dart without its own marker falls through to SpawnPoint, then to a fixed offset from the body.
Vector2 BattleCharacter::get_spawn_position(bool is_dart) const {
    if (is_dart)
        if (auto* p = get_node_as<Node2D>(NodePath("SpawnDartPoint"))) return p->get_global_position();
    if (auto* p = get_node_as<Node2D>(NodePath("SpawnPoint"))) return p->get_global_position();
    return get_global_position() + Vector2(50, -20);
}

// Only direct children are searched, and the first match wins.
SkeletonSprite* BattleCharacter::get_sprite() const {
    for (Node* child : get_children())
        if (auto* s = dynamic_cast<SkeletonSprite*>(child)) return s;
    return nullptr;
}

void BattleCharacter::init_skin(const String& skin_name) {
    SkeletonSprite* sprite = get_sprite();
    if (!sprite || sprite->get_skeleton_data().is_null()) return;
    Ref<SkeletonSkin> found = sprite->get_skeleton_data()->find_skin(skin_name);
    if (found.is_null()) {
        Logger::warn("BattleCharacter: 皮肤不存在: %s", skin_name);
        return;
    }
    // The found skin is copied into a new one, so the shared skeleton data keeps its own skin
    // unchanged. Resetting the slots afterwards makes the attachments of the new skin appear.
    Ref<SkeletonSkin> skin = sprite->new_skin("custom-skin");
    skin->add_skin(found);
    sprite->set_skin(skin);
    sprite->set_slots_to_setup_pose();
}

void BattleCharacter::play_animation(const String& animation_name, int track_index, bool is_loop) {
    if (SkeletonSprite* sprite = get_sprite()) sprite->set_animation(animation_name, is_loop, track_index);
}

void BattleCharacter::add_empty_animation(int track_index) {
    if (SkeletonSprite* sprite = get_sprite()) sprite->add_empty_animation(track_index, 0.0, 0.0);
}

void BattleCharacter::_die() {
    is_dead = true;
    can_move = false;
    emit_signal("died");
}

void BattleCharacter::_ready() {
    // Until this runs hp is 0, so subclasses that override _ready must call it.
    hp = max_hp;
    emit_signal("hp_changed", Array{hp, max_hp});
}

void BattleCharacter::apply_gravity(double delta) {
    // y points down, so falling adds to it: at 980 a step of 1/60 second adds about 16.3. On the
    // floor nothing builds up.
    if (!is_on_floor()) velocity.y += gravity * delta;
}

void BattleCharacter::_physics_process(double delta) {
    apply_gravity(delta);
    if (current_cooldown > 0.0) {
        // Clamping makes the last signal report exactly 0, after which no more are sent until the
        // next reset. A cooldown of 0.8 takes about 48 steps at 60 per second.
        current_cooldown = std::max(0.0, current_cooldown - delta);
        emit_signal("cooldown_changed", Array{current_cooldown, attack_cooldown});
    }
    // Moves last, so this step's gravity is already part of the velocity.
    move_and_slide(delta);
}

void BattleCharacter::bind_members(ClassBinder& b) {
    b.property("max_hp", &BattleCharacter::max_hp);
    b.property("speed", &BattleCharacter::speed);
    b.property("gravity", &BattleCharacter::gravity);
    b.property("attack_cooldown", &BattleCharacter::attack_cooldown);
    b.property("hp", &BattleCharacter::hp, PROPERTY_NONE);
    b.property("is_dead", &BattleCharacter::is_dead, PROPERTY_NONE);
    b.property("can_move", &BattleCharacter::can_move, PROPERTY_NONE);
    b.property("current_cooldown", &BattleCharacter::current_cooldown, PROPERTY_NONE);
    b.method("can_attack", &BattleCharacter::can_attack);
    b.method("reset_cooldown", &BattleCharacter::reset_cooldown);
    b.method("take_damage", &BattleCharacter::take_damage);
    b.method("_die", &BattleCharacter::_die);
    b.signal("died").signal("hp_changed").signal("cooldown_changed");
}
