/*
 * Builds the name and the effect text shown for a dish from its base data and a quality number.
 * The quality selects a prefix for the name and a flat modifier for the effects; for the effect
 * text it is read from the custom properties. The adjusted effects are written one per line, and
 * the item itself isn't changed.
 */
#include "game/items/crafting/food_quality_display_helper.h"

#include <cmath>

#include "engine/core/translation.h"
#include "engine/ui/control.h"
#include "game/items/buff_data.h"
#include "game/items/buff_modules/food_use_module.h"
#include "game/items/crafting/crafting_enums.h"

namespace {
// A control translates through its own atr; another kind of object, or null, fails the cast and
// uses the global tr.
String translate(const Object* translator, const String& key) {
    if (const auto* control = dynamic_cast<const Control*>(translator)) return control->atr(key);
    return tr(key);
}
}  // namespace

int64_t FoodQualityDisplayHelper::extract_quality(const Dictionary& custom_properties) {
    return custom_properties.has("quality") ? custom_properties.get("quality").to_int() : QUALITY_UNSET;
}

String FoodQualityDisplayHelper::get_quality_prefix_key(int64_t quality) {
    switch (quality) {
        case CraftingEnums::POOR:
            return "FOOD_COOKING_QUALITY_POOR";
        case CraftingEnums::NORMAL:
            return "FOOD_COOKING_QUALITY_NORMAL";
        case CraftingEnums::DELICIOUS:
            return "FOOD_COOKING_QUALITY_DELICIOUS";
        // The empty key makes build_food_display_name return the name alone, without a leading
        // space.
        default:
            return "";
    }
}

String FoodQualityDisplayHelper::build_food_display_name(const Object* translator, const String& base_name,
                                                         int64_t quality) {
    const String name = translate(translator, base_name);
    const String prefix = get_quality_prefix_key(quality);
    return prefix.empty() ? name : translate(translator, prefix) + " " + name;
}

int64_t FoodQualityDisplayHelper::get_food_effect_modifier(int64_t quality) {
    if (quality == CraftingEnums::POOR) return POOR_EFFECT_MODIFIER;
    if (quality == CraftingEnums::DELICIOUS) return DELICIOUS_EFFECT_MODIFIER;
    return 0;
}

String FoodQualityDisplayHelper::format_effect_value(double value) {
    // Rounding to tenths comes first, so the whole-number test sees the value that is shown: 2.96
    // becomes 3 and gives "+3", 2.25 gives "+2.3" and -3.0 gives "-3".
    const double tenth = std::round(value * 10.0) / 10.0;
    String text = tenth == std::floor(tenth) ? format("%d", int64_t(tenth)) : format("%.1f", tenth);
    return tenth > 0.0 ? "+" + text : text;
}

String FoodQualityDisplayHelper::build_quality_adjusted_effect_text(const Object* translator, const Ref<Item>& item,
                                                                    const Dictionary& custom_properties) {
    if (!item) return "";
    const int64_t modifier = get_food_effect_modifier(extract_quality(custom_properties));
    String text;
    const Array buffs = item->properties ? item->properties->buffs : Array();
    for (const Variant& entry : buffs) {
        Ref<BuffData> buff{entry};
        Ref<FoodUseModule> food = buff ? buff->on_create.cast<FoodUseModule>() : Ref<FoodUseModule>();
        if (!food) continue;
        // The module belongs to the item's buff. Adding the modifier to it directly would change
        // the item, and the change would grow with each call.
        Ref<FoodUseModule> copy = food->duplicate().cast<FoodUseModule>();
        copy->hunger_raise += double(modifier);
        copy->emotion_raise += double(modifier);
        for (const EffectField& f : FOOD_EFFECT_FIELDS) {
            const double value = copy->get(f.field).to_float();
            // Uses the same rounding as format_effect_value, so a value such as 0.04, which would
            // read "0", gets no line.
            if (std::round(value * 10.0) == 0.0) continue;
            if (!text.empty()) text += "\n";
            text += translate(translator, f.label_key) + format_effect_value(value);
        }
    }
    // The item's own effect text is the fallback for when no food module gave a line.
    if (!text.empty()) return text;
    return item->effect_key().empty() ? String() : item->effect();
}
