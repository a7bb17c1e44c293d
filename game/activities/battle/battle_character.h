// A fighter of the battle minigame: a physics body with hit points, gravity, an attack cooldown
// and a skeletal figure whose tracks play together (higher tracks over lower ones). The player's
// fighter and the enemy extend it.
#pragma once

#include "engine/scene/physics_body_2d.h"

class SkeletonSprite;

class BattleCharacter : public CharacterBody2D {
    OBJ_CLASS(BattleCharacter, CharacterBody2D)

public:
    // Collision layers of the battle world (bit values).
    static constexpr uint32_t LAYER_WORLD = 1;         // ground and walls
    static constexpr uint32_t LAYER_PLAYER = 2;        // the player's fighter
    static constexpr uint32_t LAYER_PROJECTILE = 4;    // spears and darts
    static constexpr uint32_t LAYER_SHIELD = 8;        // the enemy's shields
    static constexpr uint32_t LAYER_ENEMY = 16;        // the enemy
    static constexpr uint32_t LAYER_FIGHTER_WALL = 32; // keeps the fighters on their halves

    double max_hp = 100.0;
    double speed = 300.0;
    double gravity = 980.0;
    double attack_cooldown = 0.8;

    double hp = 0.0;
    bool is_dead = false;
    bool can_move = true;
    // Seconds until the next attack.
    double current_cooldown = 0.0;

    // The cooldown is over and the fighter lives.
    bool can_attack() const { return current_cooldown <= 0.0 && !is_dead; }
    void reset_cooldown();
    // Loses amount hit points (not below 0) and announces hp_changed; ignored when dead.
    virtual void take_damage(double amount);
    // Where projectiles leave: SpawnDartPoint for a dart, else SpawnPoint, else a spot before the
    // chest.
    Vector2 get_spawn_position(bool is_dart = false) const;
    // Dresses the figure in the skeleton's skin of that name (a warning when there is none).
    void init_skin(const String& skin_name);
    void play_animation(const String& animation_name, int track_index = 0, bool is_loop = true);
    // Clears the track once its animation has played, so the tracks below show again.
    void add_empty_animation(int track_index = 0);
    // Marks the fighter dead, stops it and announces died.
    void _die();

    // The figure, or null.
    SkeletonSprite* get_sprite() const;

    void _ready() override;
    void _physics_process(double delta) override;

    static void bind_members(ClassBinder& b);

protected:
    // Gravity while in the air.
    void apply_gravity(double delta);
};
