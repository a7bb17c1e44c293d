// The player's proficiency with one recipe: its level and the units crafted, in total and since
// the last level-up.
#pragma once

#include "engine/core/object.h"
#include "game/items/crafting/crafting_enums.h"

class ProficiencyData : public RefCounted {
    OBJ_CLASS(ProficiencyData, RefCounted)

public:
    String recipe_id;
    int64_t proficiency_level = CraftingEnums::NOVICE;
    // Units crafted successfully, over all levels.
    int64_t crafting_count = 0;
    int64_t level_crafting_count = 0;
    // Units needed within the current level: 8 at NOVICE, 10 at SKILLED, 0 at EXPERT.
    int64_t next_level_requirement = 8;

    // The map form has the five field names as keys; numbers are taken as integers.
    Dictionary to_dict() const;
    static Ref<ProficiencyData> from_dict(const Dictionary& data);

    static void bind_members(ClassBinder& b);
};
