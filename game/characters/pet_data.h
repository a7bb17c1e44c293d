// A pet's record, made by the pet generator from the designers' pet table: who the pet is, its
// look, its body scene and the inventory item standing for it. Nothing reads it during play.
#pragma once

#include "engine/scene/resource.h"

class PetData : public Resource {
    OBJ_CLASS(PetData, Resource)

public:
    static constexpr const char* FOLDER = "resource/pet/";
    static constexpr const char* FILE_PREFIX = "p";

    String pid;
    String type;         // designer category ("cat", "dog")
    String pet_name;     // translation key
    String icon;         // picture path
    String description;  // translation key
    String pet_skin;     // skin of the body
    String pet_scene;    // the pet's body scene
    Dictionary tags;     // designer tags
    String item_id;      // the inventory item standing for the pet

    static void bind_members(ClassBinder& b);
};
