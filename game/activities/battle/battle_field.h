// The battle's stage: places the player's fighter and the enemy, holds the flying projectiles,
// and turns a fighter's death into game_over (player_won).
#pragma once

#include "engine/core/weak_ref.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/node_2d.h"

class BattleAI;
class BattlePlayer;

class BattleField : public Node2D {
    OBJ_CLASS(BattleField, Node2D)

public:
    // Scene paths of the fighters ("" leaves that fighter out).
    String player_scene;
    String enemy_scene;
    Vector2 player_spawn{200, 300};
    Vector2 enemy_spawn{1150, 470};

    BattlePlayer* get_player() const;
    BattleAI* get_enemy() const;
    // Frees the projectiles and both fighters and spawns the fighters again a frame later.
    void reset_battle();

    void _ready() override;

    static void bind_members(ClassBinder& b);

private:
    void spawn_fighters();
    Task respawn();

    WeakRef<BattlePlayer> player_;
    WeakRef<BattleAI> enemy_;
};
