/*
 * Exposes the nine fields of a pet record to the class binder, each under its member's own name,
 * and registers the class by name.
 */
#include "game/characters/pet_data.h"

void PetData::bind_members(ClassBinder& b) {
    b.property("pid", &PetData::pid);
    b.property("type", &PetData::type);
    b.property("pet_name", &PetData::pet_name);
    b.property("icon", &PetData::icon);
    b.property("description", &PetData::description);
    b.property("pet_skin", &PetData::pet_skin);
    b.property("pet_scene", &PetData::pet_scene);
    b.property("tags", &PetData::tags);
    b.property("item_id", &PetData::item_id);
}

REGISTER_CLASS(PetData);
