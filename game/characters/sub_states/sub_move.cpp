/*
 * Walks the player to a target, then changes to the state named in the entry context.
 * physics_update takes the steps, update watches for arrival, and exit clears the request.
 */
#include "game/characters/sub_states/sub_move.h"

#include "game/characters/player.h"

REGISTER_CLASS(SubMove);

void SubMove::enter(const Dictionary& context) {
    SubState1::enter(context);
    if (context.has("end_state")) end_state = context.get("end_state").to_string();
    if (const Variant* pos = context.getptr("end_pos"); pos && pos->get_type() == Variant::VECTOR2)
        end_pos = pos->as_vector2();
}

void SubMove::physics_update(double delta) {
    Player* p = player();
    if (is_active && p && !p->check_target_reached()) p->walk_to_target(delta);
}

void SubMove::update(double) {
    Player* p = player();
    // Without a player the walk counts as finished at once.
    if (!is_active || (p && !p->check_target_reached())) return;
    // A default Vector2 means no end position was given.
    if (p && end_pos != Vector2()) p->set_global_position(end_pos);
    // The conditional yields a copy, so exit can clear end_state without touching the name passed
    // on.
    if (StateMachine* sm = get_state_machine()) sm->change_state(end_state.empty() ? String("idle") : end_state);
}

void SubMove::exit() {
    SubState1::exit();
    end_state = "";
    end_pos = Vector2();
    if (StateMachine* sm = get_state_machine()) {
        // Left in the shared context, these could send a later move to the old destination.
        sm->state_context.erase("end_state");
        sm->state_context.erase("end_pos");
    }
}

void SubMove::bind_members(ClassBinder& b) {
    b.property("end_state", &SubMove::end_state, PROPERTY_NONE);
    b.property("end_pos", &SubMove::end_pos, PROPERTY_NONE);
}
