/*
 * Has the body speak on entry and emits update_customer_visit with 1 on the NPC system at exit.
 * The count does not depend on why the state ended; without an NPC system nothing is sent.
 */
#include "game/characters/npc_states/npc_shopping.h"

#include "game/characters/non_player_character.h"
#include "game/simulation/game_system.h"

void NPCShopping::enter(const Dictionary& context) {
    NPCState1::enter(context);
    if (NonPlayerCharacter* body = npc()) body->shopping_words();
}

void NPCShopping::exit() {
    NPCState1::exit();
    GameSystem* gs = GameSystem::get();
    if (Node* npc_system = gs ? gs->npc_system.get() : nullptr)
        npc_system->emit_signal("update_customer_visit", Array{int64_t(1)});
}

REGISTER_CLASS(NPCShopping);
