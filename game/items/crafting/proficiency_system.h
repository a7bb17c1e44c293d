// How well the player knows each recipe: levels rise with the units crafted and set the odds of a
// dish's quality. Holds only recipes crafted at least once or restored from a save.
#pragma once

#include "game/items/crafting/proficiency_data.h"

class ProficiencySystem : public RefCounted {
    OBJ_CLASS(ProficiencySystem, RefCounted)

public:
    // Cumulative crafted units at which each level is reached.
    static const Dictionary& LEVEL_REQUIREMENTS();
    // Level -> {POOR, NORMAL, DELICIOUS odds} keyed by QualityLevel.
    static const Dictionary& QUALITY_PROBABILITIES();
    // Quality -> {"health", "mood"}.
    static const Dictionary& QUALITY_MODIFIERS();

    // Recipe id -> ProficiencyData.
    Dictionary player_proficiency;

    // The stored record, or a fresh NOVICE record of that id that is not stored.
    Ref<ProficiencyData> get_proficiency(const String& recipe_id) const;
    // {"level_up", "new_level", "data"}; at most one level per call, judged on the total count.
    Dictionary add_proficiency(const String& recipe_id, int64_t count = 1);
    // A QualityLevel drawn from the odds of the recipe's level; NORMAL for an unknown level.
    int64_t determine_quality(const String& recipe_id) const;
    // {"is_max_level", "current", "required", "progress"}.
    Dictionary get_upgrade_progress(const String& recipe_id) const;
    // A copy of the odds row of the recipe's level, empty for an unknown level.
    Dictionary get_quality_distribution(const String& recipe_id) const;
    // NORMAL's entry for an unknown quality.
    static Dictionary get_quality_modifier(int64_t quality);

    // Recipe id -> record map.
    Dictionary export_data() const;
    // Replaces the whole store with every map value of data.
    void import_data(const Dictionary& data);
    void reset_proficiency(const String& recipe_id);
    void reset_all();

    static void bind_members(ClassBinder& b);
};
