// The enemy fighter: its state machine picks between walking and throwing spears, it holds a
// shield to the front or overhead and switches at random intervals, and a hit stuns it for the
// length of its hurt animation.
#pragma once

#include "engine/audio/audio_stream.h"
#include "engine/core/weak_ref.h"
#include "engine/scene/coroutine.h"
#include "game/activities/battle/battle_character.h"

class Area2D;
class BattlePlayer;
class BattleAIStateMachine;

class BattleAI : public BattleCharacter {
    OBJ_CLASS(BattleAI, BattleCharacter)

public:
    enum DefendDirection { NONE, FRONT, UP };
    struct Animations {
        static constexpr const char* IDLE = "Idle_B";
        static constexpr const char* WALK = "walk_B";
        static constexpr const char* GATHER = "mao_B";
        static constexpr const char* DEFEND_FRONT = "dun1_B";
        static constexpr const char* DEFEND_UP = "dun2_B";
        static constexpr const char* HURT = "hit_B";
    };
    enum EnemyTracker { WALK = 0, ATTACK = 1, DEFEND = 2, HURT = 3 };
    static constexpr const char* SKIN = "B";
    static constexpr const char* SHIELD_GROUP = "shield";
    // The hurt's length without an animation to time it.
    static constexpr double DEFAULT_HURT_TIME = 0.5;

    Ref<AudioStream> hit_sample;
    // Scene path of the spear ("" throws nothing).
    String spear_scene;
    // Whole pixels per second, both inclusive.
    Vector2i power_range{360, 1120};
    double decision_interval = 0.5;
    double attack_chance = 0.6;
    double move_chance = 0.4;
    Vector2 defend_switch_interval{0.5, 2.0};
    double front_defend_chance = 0.6;
    double up_defend_chance = 0.4;
    bool debug_log = false;
    // The throw direction, read normalised.
    Vector2 direction{-0.6, -1};

    DefendDirection defend_direction = NONE;
    bool is_hurting = false;

    void set_target(BattlePlayer* player);
    BattlePlayer* get_target() const;
    bool is_blocked_by_shield(Vector2 projectile_position, bool from_above) const;
    void _perform_attack();
    void _debug_log(const String& message) const;
    // Raises that shield (NONE lowers both) and draws the time until the next switch.
    void set_defend(DefendDirection dir);
    double get_defend_switch_timer() const { return defend_switch_timer_; }
    // The hurt animation's length, or DEFAULT_HURT_TIME.
    double hurt_time() const;

    void take_damage(double amount) override;
    void _ready() override;
    void _process(double delta) override;

    static void bind_members(ClassBinder& b);

private:
    Area2D* shield(DefendDirection dir) const;
    bool has_shields() const { return shield(FRONT) || shield(UP); }
    BattleAIStateMachine* state_machine() const;
    void random_defend();
    void tick_shield(double delta);
    Task end_hurt();

    double defend_switch_timer_ = 0.0;
    WeakRef<BattlePlayer> target_;
};
