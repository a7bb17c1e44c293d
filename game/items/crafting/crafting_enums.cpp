/*
 * Maps the integer codes of crafting to the texts and colours shown to the player. The functions
 * take plain integers, so a value from a save or a script may lie outside its enum; the default
 * branch answers for those. A new enum value needs its own case here, or it is shown as unknown.
 */
#include "game/items/crafting/crafting_enums.h"

String CraftingEnums::get_craft_type_name(int64_t type) {
    switch (type) {
        case FOOD:
            return "食品";
        case ITEM:
            return "物品";
        default:
            return "未知";
    }
}

String CraftingEnums::get_quality_name(int64_t quality) {
    switch (quality) {
        case POOR:
            return "糟糕";
        case NORMAL:
            return "普通";
        case DELICIOUS:
            return "美味";
        default:
            return "未知";
    }
}

// Levels start at 1, so a level of 0 gives the unknown text and not the lowest rank.
String CraftingEnums::get_proficiency_name(int64_t level) {
    switch (level) {
        case NOVICE:
            return "生手";
        case SKILLED:
            return "熟练";
        case EXPERT:
            return "精通";
        default:
            return "未知";
    }
}

String CraftingEnums::get_validation_error_message(int64_t error) {
    switch (error) {
        case NONE:
            return "";
        case RECIPE_NOT_FOUND:
            return "配方不存在";
        case NOT_UNLOCKED:
            return "配方未解锁";
        case MATERIAL_INSUFFICIENT:
            return "材料不足";
        case TOOL_MISSING:
            return "缺少必要工具";
        case FACILITY_UNAVAILABLE:
            return "缺少必要设施";
        case SKILL_INSUFFICIENT:
            return "技能等级不足";
        case COST_INSUFFICIENT:
            return "货币不足";
        case INVENTORY_FULL:
            return "库存已满";
        case CONDITION_NOT_MET:
            return "条件不满足";
        default:
            return "未知错误";
    }
}

// NORMAL has no case of its own: it takes the default white, so changing the default also changes
// the colour of normal dishes.
Color CraftingEnums::get_quality_color(int64_t quality) {
    switch (quality) {
        case POOR:
            return Color(0.5, 0.5, 0.5);
        case DELICIOUS:
            return Color(1.0, 0.84, 0.0);
        default:
            return Color(1.0, 1.0, 1.0);
    }
}
