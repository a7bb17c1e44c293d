/*
 * Repeats a sound on a countdown that runs only while the state is active. Leaving with 1.2 s to
 * go means the next visit sounds after 1.2 s.
 */
#include "game/characters/pet_states/pet_hostile.h"

#include "game/characters/pet1.h"

REGISTER_CLASS(PetHostile);

void PetHostile::update(double delta) {
    if (!is_active) return;
    sfx_countdown -= delta;
    if (sfx_countdown <= 0.0) {
        sfx_countdown = sfx_update_time;
        if (Pet1* p = pet()) p->play_sfx(sfx_name);
    }
    // Comes last because its timer may leave the state; a sound started after that would outlast
    // exit's stop_sfx.
    PetState1::update(delta);
}

void PetHostile::exit() {
    PetState1::exit();
    if (Pet1* p = pet()) p->stop_sfx();
}

void PetHostile::bind_members(ClassBinder& b) {
    b.property("sfx_name", &PetHostile::sfx_name);
    b.property("sfx_update_time", &PetHostile::sfx_update_time);
    b.property("sfx_countdown", &PetHostile::sfx_countdown, PROPERTY_NONE);
}
