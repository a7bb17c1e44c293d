/*
 * Runs the enemy fighter on top of BattleCharacter. Once ready, it dresses the figure, raises a
 * shield and starts the state machine, which then calls back into _perform_attack to throw. Each
 * frame advances the machine and the shield timer, unless a hit has set is_hurting. Taking damage
 * lowers both shields and starts a coroutine that clears the flag later. All shield changes go
 * through set_defend, which keeps direction, animation, areas and timer in step.
 */
#include "game/activities/battle/battle_ai.h"

#include "engine/core/print.h"
#include "engine/core/random.h"
#include "engine/runtime/skeleton_sprite.h"
#include "engine/scene/area_2d.h"
#include "engine/scene/scene_registry.h"
#include "game/activities/battle/battle_ai_state_machine.h"
#include "game/activities/battle/battle_player.h"
#include "game/activities/battle/battle_projectile.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/services/sound_manager.h"

REGISTER_CLASS(BattleAI);

void BattleAI::set_target(BattlePlayer* player) { target_ = WeakRef<BattlePlayer>(player); }
BattlePlayer* BattleAI::get_target() const { return target_.get(); }

Area2D* BattleAI::shield(DefendDirection dir) const {
    if (dir == NONE) return nullptr;
    return get_node_as<Area2D>(NodePath(dir == FRONT ? "ShieldFront" : "ShieldUp"));
}

BattleAIStateMachine* BattleAI::state_machine() const {
    return get_node_as<BattleAIStateMachine>(NodePath("StateMachine"));
}

// The base call fills the hit points first. The state machine comes last because its setup enters
// a state at once, and that state already sets velocity and animation.
void BattleAI::_ready() {
    BattleCharacter::_ready();
    if (get_sprite()) {
        init_skin(SKIN);
        play_animation(Animations::WALK, WALK, true);
    }
    if (has_shields()) random_defend();
    if (BattleAIStateMachine* sm = state_machine()) sm->setup(this);
}

// While hurt, neither timer runs: the decision timer later continues where it stopped, and the
// shield timer is drawn anew by end_hurt.
void BattleAI::_process(double delta) {
    if (is_hurting) return;
    if (BattleAIStateMachine* sm = state_machine()) sm->tick(delta);
    tick_shield(delta);
}

// Even odds here, unlike the weighted draw in tick_shield.
void BattleAI::random_defend() { set_defend(Random::randf() < 0.5 ? FRONT : UP); }

void BattleAI::tick_shield(double delta) {
    if (is_dead || !has_shields()) return;
    defend_switch_timer_ -= delta;
    if (defend_switch_timer_ > 0.0) return;
    double sum = front_defend_chance + up_defend_chance;
    if (sum <= 0.0) {
        Logger::error("防御权重 <= 0.0");
        return;
    }
    // The weights need not add up to 1: with 3 and 1 the sum is 4, and a roll below 3 gives FRONT,
    // three times in four. Drawing the same side again still restarts the timer.
    set_defend(Random::randf() * sum < front_defend_chance ? FRONT : UP);
}

void BattleAI::set_defend(DefendDirection dir) {
    defend_direction = dir;
    emit_signal("defend_state_changed", Array{int64_t(dir)});
    defend_switch_timer_ = Random::randf_range(defend_switch_interval.x, defend_switch_interval.y);
    _debug_log(format("interval: %s", defend_switch_timer_));
    if (dir == FRONT) play_animation(Animations::DEFEND_FRONT, DEFEND, true);
    if (dir == UP) play_animation(Animations::DEFEND_UP, DEFEND, true);
    // At most one shield is active. For UP the front area is switched off and the upper one on;
    // for NONE both go off. A missing shield node is skipped.
    for (DefendDirection d : {FRONT, UP}) {
        Area2D* s = shield(d);
        if (!s) continue;
        bool on = d == dir;
        s->monitoring = on;
        s->monitorable = on;
        s->set_visible(on);
    }
}

bool BattleAI::is_blocked_by_shield(Vector2, bool from_above) const {
    if (defend_direction == NONE) return false;
    return from_above ? defend_direction == UP : defend_direction == FRONT;
}

void BattleAI::_perform_attack() {
    if (!can_attack()) return;
    // The cooldown is spent before the spear is looked up, so an enemy without a spear scene waits
    // just as long between attempts.
    reset_cooldown();
    if (spear_scene.empty()) return;
    Node* made = SceneRegistry::instantiate(spear_scene);
    auto* spear = dynamic_cast<BattleProjectile*>(made);
    auto* node = dynamic_cast<Node2D*>(made);
    Node* parent = get_parent();
    Node* holder = parent ? parent->get_node_or_null(NodePath("Projectiles")) : nullptr;
    // The spears go under a Projectiles node beside the enemy or, failing that, one level further
    // up, so they do not move along with the thrower.
    if (!holder && parent && parent->get_parent()) holder = parent->get_parent()->get_node_or_null(NodePath("Projectiles"));
    if (!spear || !node || !holder) {
        // Nothing owns the new node yet, so it must be deleted on this path; deleting null is
        // harmless.
        delete made;
        return;
    }
    double power = double(Random::randi_range(power_range.x, power_range.y));
    // Direction and power are given before the spear joins the tree, so it never runs there
    // without them.
    spear->setup(direction.normalized(), power, false);
    play_animation(Animations::GATHER, ATTACK, false);
    add_empty_animation(ATTACK);
    // Ownership passes to the holder here. The global position is set afterwards, since it depends
    // on the parent's transform.
    holder->add_child(std::unique_ptr<Node>(made));
    node->set_global_position(get_spawn_position());
}

void BattleAI::_debug_log(const String& message) const {
    if (debug_log) Logger::info(message);
}

double BattleAI::hurt_time() const {
    SkeletonSprite* sprite = get_sprite();
    if (!sprite || sprite->get_skeleton_data().is_null()) return DEFAULT_HURT_TIME;
    auto it = sprite->get_skeleton_data()->animations.find(Animations::HURT);
    return it == sprite->get_skeleton_data()->animations.end() ? DEFAULT_HURT_TIME : it->second.duration;
}

void BattleAI::take_damage(double amount) {
    BattleCharacter::take_damage(amount);
    print_line("命中AI");
    if (SoundManager* sound = SoundManager::get(); sound && hit_sample.is_valid()) sound->play_sfx(hit_sample);
    is_hurting = true;
    set_defend(NONE);
    play_animation(Animations::HURT, HURT, false);
    start_task(this, end_hurt());
}

Task BattleAI::end_hurt() {
    co_await seconds(hurt_time());
    // A fighter that died during the wait keeps is_hurting set, so _process stays idle and no
    // shield is raised again.
    if (is_dead) co_return;
    is_hurting = false;
    add_empty_animation(HURT);
    random_defend();
}

void BattleAI::bind_members(ClassBinder& b) {
    b.property("spear_scene", &BattleAI::spear_scene);
    b.property("power_range", &BattleAI::power_range);
    b.property("decision_interval", &BattleAI::decision_interval);
    b.property("attack_chance", &BattleAI::attack_chance);
    b.property("move_chance", &BattleAI::move_chance);
    b.property("defend_switch_interval", &BattleAI::defend_switch_interval);
    b.property("front_defend_chance", &BattleAI::front_defend_chance);
    b.property("up_defend_chance", &BattleAI::up_defend_chance);
    b.property("debug_log", &BattleAI::debug_log);
    b.property("direction", &BattleAI::direction);
    b.property("is_hurting", &BattleAI::is_hurting, PROPERTY_NONE);
    b.method("_perform_attack", &BattleAI::_perform_attack);
    b.signal("defend_state_changed");
}
