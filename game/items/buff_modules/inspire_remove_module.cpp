/*
 * Overwrites the player's inspiration chance with the configured default.
 */
#include "game/items/buff_modules/inspire_remove_module.h"

#include "game/characters/player.h"
#include "game/simulation/services/logger.h"

void InspireRemoveModule::apply(BuffInfo*) {
    Player* player = Player::current();
    if (!player) return;
    // No earlier value is stored, so a chance set by another source is replaced too.
    player->inspire_chance = default_inspire_chance;
    Logger::info("InspireRemoveModule: 灵感几率恢复为 %s", default_inspire_chance);
}

void InspireRemoveModule::bind_members(ClassBinder& b) {
    b.property("default_inspire_chance", &InspireRemoveModule::default_inspire_chance);
}

REGISTER_CLASS(InspireRemoveModule);
