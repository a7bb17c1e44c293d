#include "game/characters/pet_system.h"

#include "game/simulation/game_system.h"

void PetSystem::pet_consume_time(double time) {
    for (const Variant& v : pets) {
        Object* pet = v.as_object();
        if (pet && pet->has_method("consume_time")) pet->call("consume_time", Array{time});
    }
}

namespace {
void call_each(const Array& pets, const char* method) {
    for (const Variant& v : pets)
        if (Object* pet = v.as_object(); pet && pet->has_method(method)) pet->call(method);
}
}  // namespace

void PetSystem::pet_be_hostail() { call_each(pets, "change_hostile_state"); }

void PetSystem::pet_not_hostail() { call_each(pets, "unchange_hostile_state"); }

void PetSystem::_ready() {
    if (GameSystem* gs = GameSystem::get()) gs->pet_system = this;
}

void PetSystem::bind_members(ClassBinder& b) {
    b.property("pets", &PetSystem::pets, PROPERTY_NONE);
    b.method("pet_consume_time", &PetSystem::pet_consume_time);
    b.method("pet_be_hostail", &PetSystem::pet_be_hostail);
    b.method("pet_not_hostail", &PetSystem::pet_not_hostail);
}

REGISTER_CLASS(PetSystem);
