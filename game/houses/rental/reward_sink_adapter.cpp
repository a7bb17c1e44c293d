/*
 * Reaches the player through GameSystem on each call, so no player pointer is kept that could go
 * stale between payments.
 */
#include "game/houses/rental/reward_sink_adapter.h"

#include "game/characters/player.h"
#include "game/simulation/game_system.h"

REGISTER_CLASS(RewardSinkAdapter);

void RewardSinkAdapter::add_gold(int64_t amount) {
    GameSystem* gs = GameSystem::get();
    if (Player* player = gs ? gs->player.get() : nullptr) player->add_gold(amount);
}

void RewardSinkAdapter::bind_members(ClassBinder& b) { b.method("add_gold", &RewardSinkAdapter::add_gold); }
