/*
 * Passes the thief states' two requests on to the pet system, looked up afresh on each call.
 */
#include "game/characters/npc_states/thief_pets.h"

#include "game/characters/pet_system.h"
#include "game/simulation/game_system.h"

namespace thief_pets {

namespace {
PetSystem* pets() {
    GameSystem* gs = GameSystem::get();
    // Null while there is no game system or pet system; both requests then do nothing.
    return gs ? gs->pet_system.get() : nullptr;
}
}  // namespace

void make_hostile() {
    if (PetSystem* p = pets()) p->pet_be_hostail();
}

void calm() {
    if (PetSystem* p = pets()) p->pet_not_hostail();
}

}  // namespace thief_pets
