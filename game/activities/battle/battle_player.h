// The player's fighter: walks left and right, charges a spear (held time on the wall clock sets
// its power, a preview shows its arc) and throws darts straight ahead; each weapon cools down on
// its own.
#pragma once

#include "engine/audio/audio_stream.h"
#include "engine/scene/coroutine.h"
#include "game/activities/battle/battle_character.h"

class Line2D;

class BattlePlayer : public BattleCharacter {
    OBJ_CLASS(BattlePlayer, BattleCharacter)

public:
    enum AttackType { SPEAR, DART };
    struct Animations {
        static constexpr const char* IDLE = "Idle_R";
        static constexpr const char* WALK = "walk_R";
        static constexpr const char* GATHER = "jianxuli_R";
        static constexpr const char* LAUNCH = "shejian_R";
        static constexpr const char* JUFEIBIAO = "feibiao_R";
    };
    enum PlayerTracker { IDLE_WALK = 0, ATTACK = 1 };
    static constexpr const char* SKIN = "R";
    // Forward and up, about 59 degrees above the horizontal.
    static const Vector2 SPEAR_DIRECTION;
    static constexpr double DART_SPEED = 600.0;
    // Seconds from the start of the dart throw to the dart leaving the hand.
    static constexpr double DART_RELEASE_DELAY = 0.67;

    // Scene paths of the projectiles ("" throws nothing).
    String arrow_scene;
    String dart_scene;
    double max_charge_time = 0.6;
    double min_charge_power = 0.3;
    double max_charge_power = 0.8;
    double spear_cooldown = 0.8;
    double dart_cooldown = 0.6;
    // The preview's throw speed at power 1 and its gravity scale; a BattleSpear scene overrides both.
    double spear_throw_speed = 1200.0;
    int trajectory_points = 5;
    double trajectory_time_step = 0.1;
    double trajectory_gravity_scale = 0.8;
    Ref<AudioStream> dart_shoot_sample;
    Ref<AudioStream> arrow_gather_sample;
    Ref<AudioStream> arrow_shoot_sample;

    bool is_charging = false;
    // Wall-clock seconds when the charge started.
    double charge_start_time = 0.0;
    bool can_left_move = true;
    bool can_right_move = true;

    void move_left();
    void move_right();
    void stop_move();
    void start_charge_spear();
    void release_spear();
    void fire_dart();
    // Not dead and that weapon has cooled down.
    bool can_attack_type(int attack_type) const;
    void reset_weapon_cooldown(int attack_type);

    // The spear power for the time held so far.
    double charge_power() const;
    // The preview's points for a power, in the fighter's frame.
    std::vector<Vector2> trajectory_points_for(double power) const;
    int get_move_direction() const { return move_direction_; }
    double get_weapon_cooldown_left(int attack_type) const;

    void take_damage(double amount) override;
    void _ready() override;
    void _process(double delta) override;
    void _physics_process(double delta) override;

    static void bind_members(ClassBinder& b);

private:
    static double now();
    void update_charge_display();
    void show_trajectory(double power);
    void hide_trajectory();
    Line2D* preview() const;
    void on_charge_changed(double current, double max_value);
    // Throws a spear of that power or a dart from the spawn point.
    void throw_projectile(bool is_dart, double power);
    Task release_dart();

    int move_direction_ = 0;
    double spear_cooldown_left_ = 0.0;
    double dart_cooldown_left_ = 0.0;
};
