// What the fighters throw (darts and spears): set up with a direction, a speed and whose side it
// is, before or after entering the tree. The rule of what a projectile does to what it touches
// is the same for all of them and lives here.
#pragma once

#include "engine/core/object.h"
#include "engine/render/transform_2d.h"

class Area2D;

class BattleProjectile {
public:
    virtual ~BattleProjectile() = default;

    // direction is normalised; speed in pixels per second (a spear's launch speed).
    virtual void setup(Vector2 direction, double speed, bool is_player = true) = 0;

    // A body touched: the other side's fighter takes damage, ground and walls stop the projectile;
    // own fighters and anything else are flown through. True when the projectile is spent.
    static bool hit_body(Object* body, bool is_player_projectile, double damage);
    // Whether an area that met the projectile blocks it: a shield, against the player's projectiles.
    static bool blocks(Area2D* area, bool is_player_projectile);
};
