/*
 * Draws a new random target on each entry and walks there in physics steps, then has the thief
 * machine pick the next state. The base timer can end the walk earlier.
 */
#include "game/characters/npc_states/npc_sneaking.h"

#include "game/characters/non_player_character.h"

void NPCSneaking::enter(const Dictionary& context) {
    ThiefState1::enter(context);
    if (NonPlayerCharacter* body = npc()) body->set_target_pos(YPC1::get_random_target_pos());
}

void NPCSneaking::physics_update(double delta) {
    NonPlayerCharacter* body = npc();
    if (!is_active || !body) return;
    if (body->check_target_reached())
        change_state();
    else
        body->walk_to_target(delta);
}

REGISTER_CLASS(NPCSneaking);
