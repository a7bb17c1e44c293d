/*
 * Moves the pet between two parents: enter hangs it under the outside marker, exit puts it back
 * under the character parent at the home point. Neither the timer nor the random list applies, so
 * the change that ends it comes from elsewhere.
 */
#include "game/characters/pet_states/pet_outside_walk.h"

#include "engine/core/random.h"
#include "game/characters/pet1.h"
#include "game/simulation/game_system.h"

REGISTER_CLASS(PetOutsideWalk);

PetOutsideWalk::PetOutsideWalk() {
    timed_change = false;
    is_random_state = false;
}

void PetOutsideWalk::enter(const Dictionary& context) {
    PetState1::enter(context);
    GameSystem* gs = GameSystem::get();
    auto* marker = gs ? dynamic_cast<Node2D*>(gs->outside_spawn_point.get()) : nullptr;
    Pet1* p = pet();
    if (!p || !marker) return;
    p->reparent(marker, false);
    // Set after the reparenting because the offset counts from the marker: with {50, 10}, x falls
    // between -50 and 50, y between -10 and 10.
    p->set_position(Vector2(Random::randf_range(-random_offset.x, random_offset.x),
                            Random::randf_range(-random_offset.y, random_offset.y)));
    p->flip_character(1);
}

void PetOutsideWalk::exit() {
    PetState1::exit();
    GameSystem* gs = GameSystem::get();
    Pet1* p = pet();
    Node* parent = gs ? gs->character_parent.get() : nullptr;
    auto* home = gs ? dynamic_cast<Node2D*>(gs->home_spawn_point.get()) : nullptr;
    // Without a parent to return to, the pet stays where it is.
    if (!p || !parent) return;
    p->reparent(parent, false);
    if (home) p->set_global_position(home->get_global_position());
}

void PetOutsideWalk::bind_members(ClassBinder& b) { b.property("random_offset", &PetOutsideWalk::random_offset); }
