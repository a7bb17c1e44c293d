#include "game/characters/pet_system.h"

#include "game/simulation/game_system.h"

void PetSystem::pet_consume_time(double time) {
    for (const Variant& v : pets) {
        Object* pet = v.as_object();
        if (pet && pet->has_method("consume_time")) pet->call("consume_time", Array{time});
    }
}

void PetSystem::_ready() {
    if (GameSystem* gs = GameSystem::get()) gs->pet_system = this;
}

void PetSystem::bind_members(ClassBinder& b) {
    b.property("pets", &PetSystem::pets, PROPERTY_NONE);
    b.method("pet_consume_time", &PetSystem::pet_consume_time);
}

REGISTER_CLASS(PetSystem);
