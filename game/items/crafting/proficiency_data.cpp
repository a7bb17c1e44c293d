/*
 * Turns a recipe's proficiency record into a plain map and back for saving, and registers its
 * fields for reflection; level and counts are carried as they stand, while the rules that link
 * them are applied in ProficiencySystem.
 */
#include "game/items/crafting/proficiency_data.h"

REGISTER_CLASS(ProficiencyData);

Dictionary ProficiencyData::to_dict() const {
    return Dictionary{{"recipe_id", recipe_id},
                      {"proficiency_level", proficiency_level},
                      {"crafting_count", crafting_count},
                      {"level_crafting_count", level_crafting_count},
                      {"next_level_requirement", next_level_requirement}};
}

// Absent keys take the values of a fresh NOVICE record, so an empty map gives counts of 0 and a
// requirement of 8. Each key is read on its own; nothing is recomputed from another.
Ref<ProficiencyData> ProficiencyData::from_dict(const Dictionary& data) {
    Ref<ProficiencyData> p = Ref<ProficiencyData>::make();
    p->recipe_id = data.get("recipe_id", "").to_string();
    p->proficiency_level = data.get("proficiency_level", int64_t(CraftingEnums::NOVICE)).to_int();
    p->crafting_count = data.get("crafting_count", 0).to_int();
    p->level_crafting_count = data.get("level_crafting_count", 0).to_int();
    p->next_level_requirement = data.get("next_level_requirement", 8).to_int();
    return p;
}

void ProficiencyData::bind_members(ClassBinder& b) {
    b.property("recipe_id", &ProficiencyData::recipe_id);
    b.property("proficiency_level", &ProficiencyData::proficiency_level);
    b.property("crafting_count", &ProficiencyData::crafting_count);
    b.property("level_crafting_count", &ProficiencyData::level_crafting_count);
    b.property("next_level_requirement", &ProficiencyData::next_level_requirement);
    b.method("to_dict", &ProficiencyData::to_dict);
}
