// What one craft of a recipe consumes: its ingredient list, and the facilities, skills and gold
// the recipe names (kept with the record; no rule requires or charges them).
#pragma once

#include "engine/scene/resource.h"

class CraftingRequirements : public Resource {
    OBJ_CLASS(CraftingRequirements, Resource)

public:
    // Entries {"item_id": text, "quantity": integer}, in order, for ONE craft.
    Array ingredients;
    Array facilities;
    Array skills;
    int64_t gold = 0;

    // The map form: "ingredients", "facilities", "skills", "cost": {"gold"}.
    static Ref<CraftingRequirements> from_dict(const Dictionary& data);
    Dictionary to_dict() const;
    Dictionary validate() const;

    static void bind_members(ClassBinder& b);
};
