#include "game/items/buff_modules/inspire_remove_module.h"

#include "game/characters/player.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/logger.h"

void InspireRemoveModule::apply(BuffInfo*) {
    GameSystem* gs = GameSystem::get();
    Player* player = gs ? gs->player.get() : nullptr;
    if (!player) return;
    player->inspire_chance = default_inspire_chance;
    Logger::info("InspireRemoveModule: 灵感几率恢复为 %s", default_inspire_chance);
}

void InspireRemoveModule::bind_members(ClassBinder& b) {
    b.property("default_inspire_chance", &InspireRemoveModule::default_inspire_chance);
}

REGISTER_CLASS(InspireRemoveModule);
