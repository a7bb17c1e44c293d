// How a dish's quality shows: the prefix of its name, and the hunger and emotion change (-2, 0
// or +2) that eating it applies, written into its effect text. Used by the food panel and the
// item pop-up; "translator" is the calling panel (any object; a control translates by its own
// setting), or null for the global translation.
#pragma once

#include "game/items/item.h"

class FoodQualityDisplayHelper {
public:
    FoodQualityDisplayHelper() = delete;

    static constexpr int64_t QUALITY_UNSET = -1;
    static constexpr int64_t POOR_EFFECT_MODIFIER = -2;
    static constexpr int64_t DELICIOUS_EFFECT_MODIFIER = 2;
    struct EffectField {
        const char* field;
        const char* label_key;
    };
    // The food-use module's fields in display order, with their label keys.
    static constexpr EffectField FOOD_EFFECT_FIELDS[] = {{"hunger_raise", "EFFECT_HUNGER"},
                                                         {"emotion_raise", "EFFECT_EMOTION"},
                                                         {"health_raise", "EFFECT_HEALTH"},
                                                         {"sleep_raise", "EFFECT_SLEEP"}};

    // The slot's "quality" as an integer, QUALITY_UNSET without the key.
    static int64_t extract_quality(const Dictionary& custom_properties);
    // "FOOD_COOKING_QUALITY_POOR" / "_NORMAL" / "_DELICIOUS", "" for anything else.
    static String get_quality_prefix_key(int64_t quality);
    // The translated name, after the translated prefix and a space when there is one.
    static String build_food_display_name(const Object* translator, const String& base_name, int64_t quality);
    // -2 for POOR, +2 for DELICIOUS, else 0.
    static int64_t get_food_effect_modifier(int64_t quality);
    // One line per non-zero food value of the item's food buffs, hunger and emotion changed by
    // the quality; the item's own effect text when no line results; "" without an item.
    static String build_quality_adjusted_effect_text(const Object* translator, const Ref<Item>& item,
                                                     const Dictionary& custom_properties);
    // +3, -2, +0.5: whole values without decimals, others to the nearest 0.1.
    static String format_effect_value(double value);
};
