// A fish of a fishing water: the item a catch adds, its names and pictures, its rarity (pick
// weight, bar difficulty, outline colour) and how the bar's hit zone moves for it. Shared,
// read-only content, one record file per fish.
#pragma once

#include "engine/core/math_types.h"
#include "engine/scene/resource.h"
#include "game/items/ui_icon.h"

class FishData : public Resource {
    OBJ_CLASS(FishData, Resource)

public:
    enum RarityType { COMMON = 0, RARE = 1, EPIC = 2, LEGENDARY = 3 };
    enum BehaviorPattern { SMOOTH = 0, JUMPING = 1, PAUSING = 2 };

    // The item id a catch adds one of; must name an item of the item database.
    String fish_id;
    String display_name;
    String description;
    int64_t rarity = COMMON;
    Ref<UiIcon> icon;
    // Picture path of the flight and the panels; empty for none.
    String image;
    // Size in centimetres: every fish drawn gets one uniform in [x, y].
    Vector2 size_range{10, 50};
    int64_t base_value = 10;
    int64_t qte_behavior_pattern = SMOOTH;

    // The outline colour of the rarity; white for an unknown one.
    Color get_rarity_color() const;
    // The translated "FISH_QUALITY_<rarity>", or of "FISH_QUALITY_UNKNOWN".
    String get_rarity_name() const;
    // "平滑移动", "跳跃式", "停顿式", or "未知".
    String get_behavior_name() const;
    // The enumeration name of a rarity number ("COMMON" ...), "UNKNOWN" for any other.
    static String rarity_enum_name(int64_t rarity);

    static void bind_members(ClassBinder& b);
};
