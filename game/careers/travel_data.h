// A travel destination: its price and price level, the lines said on the way, the rewards,
// photos and recipes of the trip, and the scene, picture and music shown while there.
#pragma once

#include "engine/scene/resource.h"

class TravelData : public Resource {
    OBJ_CLASS(TravelData, Resource)

public:
    // The eight price levels, "price1" .. "price8".
    static constexpr int PRICE_LEVELS = 8;
    // Whether text names one of the price levels.
    static bool is_price_level(const String& text);
    // The destination panel of a price level ("price1" -> "travel_address_choice_panel8_1"), ""
    // for another text.
    static String destination_panel(const String& level);

    String tid;
    String type;                // filtered on by travel-time buffs
    String travel_name;         // translation key of the destination's name
    String icon;
    String cost_level;          // "price1" .. "price8"
    int64_t cost = 0;           // base price in gold
    String description;
    Dictionary self_talk_list;  // "normal" -> dialogue record paths; "rewarded" kept, not read
    Dictionary reward;          // reward dictionary; "group1" also supplies the waybill goods
    Dictionary recipe;          // recipe id -> amount, the recipes the trip can teach
    Dictionary photo;           // photo picture path -> 1
    String travel_background;   // picture path, or ""
    String travel_scene;        // outside scene shown while travelling
    String travel_bgm;          // sound path, or ""
    String bind_event;          // event record a destination panel starts

    static void bind_members(ClassBinder& b);
};
