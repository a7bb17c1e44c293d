/*
 * Turns a fish's stored numbers into colours and names. Rarity and behaviour are plain integers
 * that can hold values outside their enumerations, so each switch has a default. A new rarity
 * needs a case in all three rarity switches.
 */
#include "game/activities/fishing/fish_data.h"

#include "engine/core/translation.h"

REGISTER_CLASS(FishData);

// COMMON has no case of its own and shares white with unknown numbers, so the colour alone cannot
// tell them apart; get_rarity_name can.
Color FishData::get_rarity_color() const {
    switch (rarity) {
        case RARE: return Color::from_html("#87CEEB");
        case EPIC: return Color::from_html("#A020F0");
        case LEGENDARY: return Color::from_html("#DAA520");
        default: return Color(1, 1, 1);
    }
}

String FishData::get_rarity_name() const {
    switch (rarity) {
        case COMMON: return tr("FISH_QUALITY_COMMON");
        case RARE: return tr("FISH_QUALITY_RARE");
        case EPIC: return tr("FISH_QUALITY_EPIC");
        case LEGENDARY: return tr("FISH_QUALITY_LEGENDARY");
        default: return tr("FISH_QUALITY_UNKNOWN");
    }
}

// Returns fixed text that does not go through tr, unlike the rarity name, so it stays the same in
// every language.
String FishData::get_behavior_name() const {
    switch (qte_behavior_pattern) {
        case SMOOTH: return "平滑移动";
        case JUMPING: return "跳跃式";
        case PAUSING: return "停顿式";
        default: return "未知";
    }
}

// Static and untranslated, so it works on a bare number without a fish.
String FishData::rarity_enum_name(int64_t rarity) {
    switch (rarity) {
        case COMMON: return "COMMON";
        case RARE: return "RARE";
        case EPIC: return "EPIC";
        case LEGENDARY: return "LEGENDARY";
        default: return "UNKNOWN";
    }
}

void FishData::bind_members(ClassBinder& b) {
    b.property("fish_id", &FishData::fish_id);
    b.property("display_name", &FishData::display_name);
    b.property("description", &FishData::description);
    b.property("rarity", &FishData::rarity);
    b.property("icon", &FishData::icon);
    b.property("image", &FishData::image);
    b.property("size_range", &FishData::size_range);
    b.property("base_value", &FishData::base_value);
    b.property("qte_behavior_pattern", &FishData::qte_behavior_pattern);
    b.method("get_rarity_color", &FishData::get_rarity_color);
    b.method("get_rarity_name", &FishData::get_rarity_name);
    b.method("get_behavior_name", &FishData::get_behavior_name);
}
