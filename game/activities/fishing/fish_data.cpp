#include "game/activities/fishing/fish_data.h"

#include "engine/core/translation.h"

REGISTER_CLASS(FishData);

String FishData::get_rarity_name() const {
    switch (rarity) {
        case COMMON: return tr("FISH_QUALITY_COMMON");
        case RARE: return tr("FISH_QUALITY_RARE");
        case EPIC: return tr("FISH_QUALITY_EPIC");
        case LEGENDARY: return tr("FISH_QUALITY_LEGENDARY");
        default: return tr("FISH_QUALITY_UNKNOWN");
    }
}

String FishData::get_behavior_name() const {
    switch (qte_behavior_pattern) {
        case SMOOTH: return "平滑移动";
        case JUMPING: return "跳跃式";
        case PAUSING: return "停顿式";
        default: return "未知";
    }
}

void FishData::bind_members(ClassBinder& b) {
    b.property("id", &FishData::id);
    b.property("display_name", &FishData::display_name);
    b.property("rarity", &FishData::rarity);
    b.property("qte_behavior_pattern", &FishData::qte_behavior_pattern);
    b.method("get_rarity_name", &FishData::get_rarity_name);
    b.method("get_behavior_name", &FishData::get_behavior_name);
}
