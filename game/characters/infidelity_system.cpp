#include "game/characters/infidelity_system.h"

#include "game/simulation/game_system.h"

void InfidelitySystem::check_infidelty(double time) { elapsed += time; }

void InfidelitySystem::_ready() {
    if (GameSystem* gs = GameSystem::get()) gs->infidelity_system = this;
}

void InfidelitySystem::bind_members(ClassBinder& b) {
    b.property("elapsed", &InfidelitySystem::elapsed);
    b.method("check_infidelty", &InfidelitySystem::check_infidelty);
}

REGISTER_CLASS(InfidelitySystem);
