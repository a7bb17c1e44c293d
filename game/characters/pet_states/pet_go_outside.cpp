/*
 * Sends the pet to the door and swaps states on arrival. enter sets the target, physics_update
 * does the moving, and update watches for the arrival.
 */
#include "game/characters/pet_states/pet_go_outside.h"

#include "game/characters/pet1.h"
#include "game/characters/pet_state_machine1.h"
#include "game/simulation/game_system.h"

REGISTER_CLASS(PetGoOutside);

PetGoOutside::PetGoOutside() {
    timed_change = false;
    // Keeps the state off the machine's random list, so a pet does not wander out by itself.
    is_random_state = false;
}

void PetGoOutside::enter(const Dictionary& context) {
    PetState1::enter(context);
    GameSystem* gs = GameSystem::get();
    auto* door = gs ? dynamic_cast<Node2D*>(gs->home_spawn_point.get()) : nullptr;
    if (Pet1* p = pet(); p && door) p->set_target_pos(door->get_global_position());
}

void PetGoOutside::update(double) {
    Pet1* p = pet();
    // With no pet there is nothing to wait for, and the change comes at once.
    if (!is_active || (p && !p->check_target_reached())) return;
    if (StateMachine* sm = get_state_machine()) sm->change_state(PetStateMachine1::OUTSIDE_WALK);
}

void PetGoOutside::physics_update(double delta) {
    Pet1* p = pet();
    if (is_active && p && !p->check_target_reached()) p->move_to_target(delta, Pet1::RUN_SPEED);
}
