/*
 * Decides by type what a touched body or area means for a projectile and deals the damage itself,
 * while ending the projectile is left to the caller when either check returns true.
 */
#include "game/activities/battle/battle_projectile.h"

#include "engine/core/print.h"
#include "engine/scene/area_2d.h"
#include "game/activities/battle/battle_ai.h"
#include "game/activities/battle/battle_player.h"

bool BattleProjectile::hit_body(Object* body, bool is_player_projectile, double damage) {
    if (auto* enemy = object_cast<BattleAI>(body)) {
        if (!is_player_projectile) return false;
        enemy->take_damage(damage);
        return true;
    }
    if (auto* player = object_cast<BattlePlayer>(body)) {
        if (is_player_projectile) return false;
        player->take_damage(damage);
        return true;
    }
    return object_cast<StaticBody2D>(body) != nullptr;
}

// A null area, as from a failed cast in the caller, counts as no block.
bool BattleProjectile::blocks(Area2D* area, bool is_player_projectile) {
    if (!is_player_projectile || !area || !area->is_in_group(BattleAI::SHIELD_GROUP)) return false;
    print_line("格挡成功");
    return true;
}
