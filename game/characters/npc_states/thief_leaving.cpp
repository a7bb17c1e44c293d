/*
 * Settles the theft on entry: furniture first, then the pets, then the incident system.
 */
#include "game/characters/npc_states/thief_leaving.h"

#include "game/characters/npc_states/thief_pets.h"
#include "game/characters/npc_thief.h"
#include "game/simulation/game_system.h"

void ThiefLeaving::enter(const Dictionary& context) {
    NPCState1::enter(context);
    // Must precede common_result below, which closes the incident and frees the thief.
    if (auto* thief = object_cast<NPCThief>(get_body())) thief->steal_random_furniture();
    thief_pets::calm();
    GameSystem* gs = GameSystem::get();
    Node* incidents = gs ? gs->incident_system.get() : nullptr;
    if (!incidents) return;
    // Both methods are called by name, so has_method guards against an incident node that lacks
    // them.
    if (incidents->has_method("remove_current_marquee")) incidents->call("remove_current_marquee");
    if (incidents->has_method("common_result")) incidents->call("common_result");
}

REGISTER_CLASS(ThiefLeaving);
