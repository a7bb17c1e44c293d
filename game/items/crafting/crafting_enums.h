// The names of crafting: craft types, dish qualities, proficiency levels and the vocabulary of
// validation and craft outcomes, with the texts and colours the screens and logs show for them.
#pragma once

#include "engine/core/math_types.h"
#include "engine/core/variant.h"

class CraftingEnums {
public:
    CraftingEnums() = delete;

    enum CraftType { FOOD = 0, ITEM = 1 };
    enum QualityLevel { POOR = 0, NORMAL = 1, DELICIOUS = 2 };
    // Levels start at 1.
    enum ProficiencyLevel { NOVICE = 1, SKILLED = 2, EXPERT = 3 };

    // Vocabulary that no rule branches on yet.
    enum UnlockConditionType {
        QUEST_COMPLETED = 0,
        SKILL_LEVEL = 1,
        PLAYER_LEVEL = 2,
        TIME_RANGE = 3,
        LOCATION = 4,
        BUFF_ACTIVE = 5,
        ITEM_OWNED = 6,
        RECIPE_UNLOCKED = 7,
        CUSTOM = 99
    };
    enum ConditionOperator { AND = 0, OR = 1, NOT = 2 };
    enum CraftingResult { SUCCESS = 0, FAILURE = 1, CANCELLED = 2 };
    enum CraftingStatus {
        STATUS_IDLE = 0,
        STATUS_VALIDATING = 1,
        STATUS_PREPARING = 2,
        STATUS_CRAFTING = 3,
        STATUS_COMPLETED = 4,
        STATUS_FAILED = 5,
        STATUS_CANCELLED = 6
    };
    enum EffectTiming {
        ON_CRAFT_START = 0,
        ON_MATERIAL_CONSUME = 1,
        ON_SUCCESS_CHECK = 2,
        ON_OUTPUT_GENERATE = 3,
        ON_CRAFT_COMPLETE = 4
    };
    enum ValidationError {
        NONE = 0,
        RECIPE_NOT_FOUND = 1,
        NOT_UNLOCKED = 2,
        MATERIAL_INSUFFICIENT = 3,
        TOOL_MISSING = 4,
        FACILITY_UNAVAILABLE = 5,
        SKILL_INSUFFICIENT = 6,
        COST_INSUFFICIENT = 7,
        INVENTORY_FULL = 8,
        CONDITION_NOT_MET = 9
    };

    // Display texts; "未知" (validation: "未知错误") for any other value.
    static String get_craft_type_name(int64_t type);
    static String get_quality_name(int64_t quality);
    static String get_proficiency_name(int64_t level);
    static String get_validation_error_message(int64_t error);
    // Grey, white or gold; white for any other value.
    static Color get_quality_color(int64_t quality);
};
