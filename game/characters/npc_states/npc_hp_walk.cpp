/*
 * Walks the body to a point from the context or a random one, a step per physics tick, then enters
 * the requested state or a random party state. The base timer keeps running, so state_duration can
 * end the walk before the target is reached.
 */
#include "game/characters/npc_states/npc_hp_walk.h"

#include "game/characters/non_player_character.h"
#include "game/characters/npc_state_machine1.h"

void NPCHPWalk::enter(const Dictionary& context) {
    NPCHPState::enter(context);
    end_state = context.get("end_state", String()).to_string();
    NonPlayerCharacter* body = npc();
    if (!body) return;
    body->set_target_pos(context.has("end_pos") ? context.get("end_pos").as_vector2() : YPC1::get_random_target_pos());
}

void NPCHPWalk::physics_update(double delta) {
    NonPlayerCharacter* body = npc();
    if (!is_active || !body) return;
    if (!body->check_target_reached()) {
        body->walk_to_target(delta);
        return;
    }
    // A local copy, because the change calls exit, which clears end_state.
    const String next = end_state;
    if (next.empty())
        change_state();
    else if (StateMachine* m = get_state_machine())
        m->change_state(next);
}

void NPCHPWalk::exit() {
    NPCHPState::exit();
    end_state.clear();
    if (StateMachine* m = get_state_machine()) {
        // Left in the machine's context, these keys could send a later walk to the same point
        // again.
        m->state_context.erase("end_state");
        m->state_context.erase("end_pos");
    }
}

void NPCHPWalk::bind_members(ClassBinder& b) { b.property("end_state", &NPCHPWalk::end_state, PROPERTY_NONE); }

REGISTER_CLASS(NPCHPWalk);
