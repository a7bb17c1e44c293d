// A fish record: what the quick-time bar reads of the hooked fish.
#pragma once

#include "engine/scene/resource.h"

class FishData : public Resource {
    OBJ_CLASS(FishData, Resource)

public:
    enum RarityType { COMMON = 0, RARE = 1, EPIC = 2, LEGENDARY = 3 };
    enum BehaviorPattern { SMOOTH = 0, JUMPING = 1, PAUSING = 2 };

    String id;
    String display_name;
    int64_t rarity = COMMON;
    int64_t qte_behavior_pattern = SMOOTH;

    // The translated "FISH_QUALITY_<rarity>", or of "FISH_QUALITY_UNKNOWN".
    String get_rarity_name() const;
    String get_behavior_name() const;

    static void bind_members(ClassBinder& b);
};
