/*
 * Moves the player's body in the physics step until it reports its target reached; the regular
 * update then changes the machine to "idle". A body that isn't a YPC1 is left alone.
 */
#include "game/characters/player_states/move_state.h"

#include "game/characters/player_state_machine.h"
#include "game/characters/ypc1.h"

REGISTER_CLASS(MoveState);
REGISTER_PLAYER_STATE("move", MoveState);

double MoveState::step_speed() const { return YPC1::SPEED; }

void MoveState::update(double) {
    auto* body = dynamic_cast<YPC1*>(get_body());
    if (body && body->check_target_reached())
        if (StateMachine* sm = get_state_machine()) sm->change_state("idle");
}

void MoveState::physics_update(double delta) {
    auto* body = dynamic_cast<YPC1*>(get_body());
    if (body && !body->check_target_reached()) body->move_to_target(delta, step_speed());
}
