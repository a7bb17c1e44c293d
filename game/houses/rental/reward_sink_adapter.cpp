#include "game/houses/rental/reward_sink_adapter.h"

#include "game/simulation/game_system.h"

REGISTER_CLASS(RewardSinkAdapter);

void RewardSinkAdapter::grant(const Dictionary& reward) {
    if (GameSystem* gs = GameSystem::get()) gs->grant_reward(reward, Dictionary());
}

void RewardSinkAdapter::bind_members(ClassBinder& b) { b.method("grant", &RewardSinkAdapter::grant); }
