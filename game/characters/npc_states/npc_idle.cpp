/*
 * Lets the body comment on entry and chooses the visitor's next step when the idle time runs out,
 * without using next_state.
 */
#include "game/characters/npc_states/npc_idle.h"

#include "engine/core/random.h"
#include "game/characters/non_player_character.h"
#include "game/characters/npc_state_machine1.h"

void NPCIdle::enter(const Dictionary& context) {
    NPCState1::enter(context);
    if (NonPlayerCharacter* body = npc()) body->check_and_comment();
}

void NPCIdle::change_state() {
    NonPlayerCharacter* body = npc();
    StateMachine* m = get_state_machine();
    if (!m) return;
    // Without a visit point the visitor leaves and no number is drawn. At 0.5 about half of the
    // others go shopping.
    const bool shops = body && body->visit_point.get() && Random::randf() < shopping_chance;
    m->change_state(shops ? GO_SHOPPING : LEAVING);
}

void NPCIdle::bind_members(ClassBinder& b) { b.property("shopping_chance", &NPCIdle::shopping_chance); }

REGISTER_CLASS(NPCIdle);
