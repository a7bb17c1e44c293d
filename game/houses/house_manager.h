// The current house and its wallpaper, and whether furniture may be placed. A global singleton.
#pragma once

#include "engine/core/global_singleton.h"
#include "engine/scene/node.h"

class HouseManager : public GlobalSingleton<HouseManager, Node> {
    OBJ_CLASS(HouseManager, Node)

public:
    HouseManager();

    String current_house_id;
    String room_wallpaper_id;
    bool can_place_furniture = true;
    double last_apply_time = 0.0;
    bool is_applying = false;
    bool can_apply = true;

    void reset_house_data();
    // Whether furniture may be placed now (switched off during some activities), with a log line.
    bool is_furniture_placement_enabled() const { return can_place_furniture; }
    void set_furniture_placement_enabled(bool enabled);

    static void bind_members(ClassBinder& b);
};
