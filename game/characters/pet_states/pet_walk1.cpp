/*
 * Walks to a random point and ends on arrival, or earlier if the inherited timer runs out first.
 */
#include "game/characters/pet_states/pet_walk1.h"

#include "game/characters/pet1.h"
#include "game/characters/pet_state_machine1.h"

REGISTER_CLASS(PetWalk1);

PetWalk1::PetWalk1() : walk_speed(YPC1::SPEED) {}

void PetWalk1::enter(const Dictionary& context) {
    PetState1::enter(context);
    if (Pet1* p = pet()) p->set_target_pos(YPC1::get_random_target_pos());
}

bool PetWalk1::arrived() const {
    Pet1* p = pet();
    // A missing pet counts as arrived, so update moves on instead of waiting forever.
    return !p || p->check_target_reached();
}

void PetWalk1::update(double delta) {
    PetState1::update(delta);
    // is_active is read after the base update because the timer may just have left the state; a
    // second change would then override the first.
    if (!is_active || !arrived()) return;
    if (PetStateMachine1* sm = pet_machine()) sm->change_random_state();
}

void PetWalk1::physics_update(double delta) {
    if (!is_active || arrived()) return;
    if (Pet1* p = pet()) p->move_to_target(delta, walk_speed);
}

void PetWalk1::bind_members(ClassBinder& b) { b.property("walk_speed", &PetWalk1::walk_speed); }
