/*
 * Carries out the player's orders: walking, charging and throwing the spear, and throwing darts.
 * Move orders store a direction that _process turns into horizontal velocity and _physics_process
 * applies. Charging is measured by the clock from start_charge_spear to release_spear, with the
 * bar and the flight preview refreshed each frame in between. Both weapons end in
 * throw_projectile, and their cooldowns count down in the physics step, which reports them by
 * signal.
 */
#include "game/activities/battle/battle_player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/print.h"
#include "engine/scene/line_2d.h"
#include "engine/scene/polygon_2d.h"
#include "engine/scene/rigid_body_2d.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/progress_bar.h"
#include "game/activities/battle/battle_projectile.h"
#include "game/activities/battle/battle_spear.h"
#include "game/simulation/services/sound_manager.h"

REGISTER_CLASS(BattlePlayer);

// Y points down, so this aims up and to the right, about 59 degrees above the horizontal: roughly
// (0.514, -0.857).
const Vector2 BattlePlayer::SPEAR_DIRECTION = Vector2(0.6, -1).normalized();

namespace {

void play_sfx(const Ref<AudioStream>& sample) {
    if (SoundManager* sound = SoundManager::get(); sound && sample.is_valid()) sound->play_sfx(sample);
}

}  // namespace

double BattlePlayer::now() { return double(Clock::ticks_msec()) / 1000.0; }

void BattlePlayer::_ready() {
    BattleCharacter::_ready();
    if (!arrow_scene.empty()) {
        // Makes a spear only to read its launch speed and gravity, so that the throw and the
        // preview use the values of the scene. The probe never enters the tree and is deleted at
        // the end of this block. If the scene is not a BattleSpear, the configured values stay.
        std::unique_ptr<Node> probe(SceneRegistry::instantiate(arrow_scene));
        if (auto* spear = dynamic_cast<BattleSpear*>(probe.get())) {
            spear_throw_speed = spear->launch_speed;
            trajectory_gravity_scale = spear->gravity_scale;
        }
    }
    if (get_sprite()) {
        init_skin(SKIN);
        play_animation(Animations::IDLE, IDLE_WALK, true);
    }
    hide_trajectory();
    connect("charge_changed", Callable([this](const Array& a) { on_charge_changed(a.get(0).to_float(), a.get(1).to_float()); }, this));
}

void BattlePlayer::on_charge_changed(double current, double max_value) {
    auto* bar = object_cast<ProgressBar>(find_child("ChargeBar"));
    if (!bar) return;
    bar->set_max(max_value);
    bar->set_value(current);
    bar->set_visible(current > 0.0);
}

void BattlePlayer::_process(double) {
    update_charge_display();
    // Rewritten every frame, so a horizontal velocity set elsewhere does not last; change
    // move_direction_ instead.
    velocity.x = move_direction_ * speed;
}

void BattlePlayer::_physics_process(double delta) {
    apply_gravity(delta);
    if (spear_cooldown_left_ > 0.0) {
        // Clamping makes the last report exactly 0, which listeners take as ready. After it the
        // branch is skipped, so a ready weapon sends nothing more.
        spear_cooldown_left_ = std::max(0.0, spear_cooldown_left_ - delta);
        emit_signal("weapon_cooldown_changed", Array{int64_t(SPEAR), spear_cooldown_left_, spear_cooldown});
    }
    if (dart_cooldown_left_ > 0.0) {
        dart_cooldown_left_ = std::max(0.0, dart_cooldown_left_ - delta);
        emit_signal("weapon_cooldown_changed", Array{int64_t(DART), dart_cooldown_left_, dart_cooldown});
    }
    move_and_slide(delta);
}

void BattlePlayer::move_left() {
    // A refused order leaves the current direction and animation as they were.
    if (!can_move || !can_left_move || is_dead) return;
    move_direction_ = -1;
    play_animation(Animations::WALK, IDLE_WALK, true);
}

void BattlePlayer::move_right() {
    if (!can_move || !can_right_move || is_dead) return;
    move_direction_ = 1;
    play_animation(Animations::WALK, IDLE_WALK, true);
}

void BattlePlayer::stop_move() {
    move_direction_ = 0;
    play_animation(Animations::IDLE, IDLE_WALK, true);
}

bool BattlePlayer::can_attack_type(int attack_type) const {
    return !is_dead && get_weapon_cooldown_left(attack_type) <= 0.0;
}

double BattlePlayer::get_weapon_cooldown_left(int attack_type) const {
    // Any type other than SPEAR is treated as the dart, here and in reset_weapon_cooldown.
    return attack_type == SPEAR ? spear_cooldown_left_ : dart_cooldown_left_;
}

void BattlePlayer::reset_weapon_cooldown(int attack_type) {
    double full = attack_type == SPEAR ? spear_cooldown : dart_cooldown;
    (attack_type == SPEAR ? spear_cooldown_left_ : dart_cooldown_left_) = full;
    // Reports the full time at once, so listeners lock the weapon without waiting for the next
    // physics step.
    emit_signal("weapon_cooldown_changed", Array{int64_t(attack_type), full, full});
}

void BattlePlayer::start_charge_spear() {
    if (!can_attack_type(SPEAR)) return;
    is_charging = true;
    charge_start_time = now();
    play_sfx(arrow_gather_sample);
    play_animation(Animations::GATHER, ATTACK, false);
}

double BattlePlayer::charge_power() const {
    double held = now() - charge_start_time;
    // With a max_charge_time of 2 s and limits of 0.2 and 1, holding for 0.5 s gives 0.25, and a
    // 0.1 s tap gives 0.05, raised to 0.2. std::clamp requires that the lower limit not exceed the
    // upper.
    return std::clamp(held / max_charge_time, min_charge_power, max_charge_power);
}

void BattlePlayer::update_charge_display() {
    if (!is_charging) {
        hide_trajectory();
        return;
    }
    // The held time is capped, so the bar stays full however long the charge lasts.
    double held = std::clamp(now() - charge_start_time, 0.0, max_charge_time);
    emit_signal("charge_changed", Array{held, max_charge_time});
    show_trajectory(std::clamp(held / max_charge_time, min_charge_power, max_charge_power));
}

void BattlePlayer::release_spear() {
    // Does nothing without a charge under way, for example when start_charge_spear was refused by
    // the cooldown.
    if (!is_charging) return;
    is_charging = false;
    // A current value of 0 is what makes on_charge_changed hide the bar.
    emit_signal("charge_changed", Array{0.0, max_charge_time});
    hide_trajectory();
    // Depends only on charge_start_time, so it still works after is_charging has been cleared.
    double power = charge_power();
    play_sfx(arrow_shoot_sample);
    play_animation(Animations::LAUNCH, ATTACK, false);
    // Queued behind the launch, so the attack track empties afterwards and the walk or idle track
    // shows through again.
    add_empty_animation(ATTACK);
    reset_weapon_cooldown(SPEAR);
    throw_projectile(false, power);
}

void BattlePlayer::fire_dart() {
    if (!can_attack_type(DART)) return;
    // The cooldown starts before the delayed release, so a second order during the delay is
    // refused.
    reset_weapon_cooldown(DART);
    play_animation(Animations::JUFEIBIAO, ATTACK, false);
    start_task(this, release_dart());
}

Task BattlePlayer::release_dart() {
    // Lets the arm swing first, so the dart appears partway through the throwing animation.
    co_await seconds(DART_RELEASE_DELAY);
    play_sfx(dart_shoot_sample);
    throw_projectile(true, 0.0);
    add_empty_animation(ATTACK);
}

// Until add_child takes ownership, the new node belongs to this method, so each early return after
// its creation must delete it.
void BattlePlayer::throw_projectile(bool is_dart, double power) {
    const String& path = is_dart ? dart_scene : arrow_scene;
    if (path.empty()) return;
    Node* made = SceneRegistry::instantiate(path);
    auto* projectile = dynamic_cast<BattleProjectile*>(made);
    // BattleProjectile is not itself a node type, so the same object is cast twice: once to launch
    // it and once to place it.
    auto* node = dynamic_cast<Node2D*>(made);
    if (!projectile || !node) {
        delete made;
        return;
    }
    // Called before the node enters the tree; a dart then starts its spin and lifetime in its own
    // _ready.
    if (is_dart)
        projectile->setup(Vector2(1, 0), DART_SPEED, true);
    else
        projectile->setup(SPEAR_DIRECTION, power * spear_throw_speed, true);
    Node* parent = get_parent();
    if (!parent) {
        delete made;
        return;
    }
    Node* holder = parent->get_node_or_null(NodePath("Projectiles"));
    (holder ? holder : parent)->add_child(std::unique_ptr<Node>(made));
    // A global position depends on the parent's transform, so it is set after the node has been
    // added.
    node->set_global_position(get_spawn_position(is_dart));
}

Line2D* BattlePlayer::preview() const { return object_cast<Line2D>(find_child("TrajectoryPreview", false)); }

std::vector<Vector2> BattlePlayer::trajectory_points_for(double power) const {
    std::vector<Vector2> pts;
    const Vector2 start = get_spawn_position();
    const double g = RigidBody2D::default_gravity * trajectory_gravity_scale;
    const double v = power * spear_throw_speed;
    for (int i = 0; i < trajectory_points; ++i) {
        double t = i * trajectory_time_step;
        // Start plus velocity times t plus half g times t squared, converted to the fighter's
        // local space. With v 500, g 980 and t 0.1 the offset from the start is about (25.7,
        // -38.0). The first point, at t 0, is the spawn position itself.
        pts.push_back(to_local(start + SPEAR_DIRECTION * v * t + Vector2(0, 0.5 * g * t * t)));
    }
    return pts;
}

void BattlePlayer::show_trajectory(double power) {
    Line2D* line = preview();
    if (!line) return;
    line->points = trajectory_points_for(power);
    line->set_visible(true);
    auto* head = object_cast<Polygon2D>(line->find_child("ArrowHead", false));
    if (!head) return;
    // The head is turned along the last segment, so it needs two points; with fewer it is hidden.
    if (line->points.size() >= 2) {
        Vector2 last = line->points.back(), before = line->points[line->points.size() - 2];
        head->set_position(last);
        head->set_rotation(std::atan2(last.y - before.y, last.x - before.x));
        head->set_visible(true);
    } else {
        head->set_visible(false);
    }
}

// Runs every frame while no spear is being charged, so it must stay harmless when repeated.
void BattlePlayer::hide_trajectory() {
    Line2D* line = preview();
    if (!line) return;
    line->clear_points();
    line->set_visible(false);
    if (auto* head = object_cast<Polygon2D>(line->find_child("ArrowHead", false))) head->set_visible(false);
}

void BattlePlayer::take_damage(double amount) {
    BattleCharacter::take_damage(amount);
    print_line("命中玩家");
}

// Scenes and scripts reach these members by the names given here, and the signals emitted above
// are declared at the end.
void BattlePlayer::bind_members(ClassBinder& b) {
    b.property("arrow_scene", &BattlePlayer::arrow_scene);
    b.property("dart_scene", &BattlePlayer::dart_scene);
    b.property("max_charge_time", &BattlePlayer::max_charge_time);
    b.property("min_charge_power", &BattlePlayer::min_charge_power);
    b.property("max_charge_power", &BattlePlayer::max_charge_power);
    b.property("spear_cooldown", &BattlePlayer::spear_cooldown);
    b.property("dart_cooldown", &BattlePlayer::dart_cooldown);
    b.property("spear_throw_speed", &BattlePlayer::spear_throw_speed);
    b.property("trajectory_points", &BattlePlayer::trajectory_points);
    b.property("trajectory_time_step", &BattlePlayer::trajectory_time_step);
    b.property("trajectory_gravity_scale", &BattlePlayer::trajectory_gravity_scale);
    b.property("is_charging", &BattlePlayer::is_charging, PROPERTY_NONE);
    b.property("can_left_move", &BattlePlayer::can_left_move, PROPERTY_NONE);
    b.property("can_right_move", &BattlePlayer::can_right_move, PROPERTY_NONE);
    b.method("move_left", &BattlePlayer::move_left);
    b.method("move_right", &BattlePlayer::move_right);
    b.method("stop_move", &BattlePlayer::stop_move);
    b.method("start_charge_spear", &BattlePlayer::start_charge_spear);
    b.method("release_spear", &BattlePlayer::release_spear);
    b.method("fire_dart", &BattlePlayer::fire_dart);
    b.method("can_attack_type", &BattlePlayer::can_attack_type);
    b.method("reset_weapon_cooldown", &BattlePlayer::reset_weapon_cooldown);
    b.signal("charge_changed").signal("weapon_cooldown_changed");
}
