// The current house and its wallpaper, whether the player may move house or place furniture
// now, and moving house itself. Saved with the game. A global singleton.
#pragma once

#include "engine/core/global_singleton.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/node.h"

class HouseManager : public GlobalSingleton<HouseManager, Node> {
    OBJ_CLASS(HouseManager, Node)

public:
    // Seconds between two house applies.
    static constexpr double APPLY_COOLDOWN = 5.0;
    static constexpr const char* APPLY_LOCKED_MESSAGE = "HOUSE_APPLY_FAILED";
    static constexpr const char* TOO_FREQUENT_MESSAGE = "操作过于频繁,请等待%d秒后再试";
    static constexpr const char* BUSY_MESSAGE = "正在处理中,请稍候...";
    static constexpr const char* SAME_HOUSE_MESSAGE = "当前已使用该房屋";

    HouseManager();

    // The applied house's item id ("" before the first).
    String current_house_id;
    // The applied wallpaper's item id ("" for none).
    String room_wallpaper_id;
    bool can_place_furniture = true;
    // Monotonic seconds of the last successful apply; 0 before the first.
    double last_apply_time = 0.0;
    // True from a successful apply until house_applied is emitted.
    bool is_applying = false;
    // Switched off while sleeping, walking or partying.
    bool can_apply = true;

    void reset_house_data();
    String get_current_house_id() const { return current_house_id; }
    String get_current_house_background() const { return room_wallpaper_id; }
    // Allows or forbids moving house.
    void change_apply_state(bool state);
    // Whether furniture may be placed now (switched off during some activities), with a log line.
    bool is_furniture_placement_enabled() const { return can_place_furniture; }
    void set_furniture_placement_enabled(bool enabled);

    // Moves into the house item. While moving is forbidden it shows "HOUSE_APPLY_FAILED" and
    // emits nothing; every other refusal emits house_apply_failed with the player's text. On
    // success the house is set, the game saved and house_applied(item_id) emitted a frame later.
    void apply_house(const String& item_id);

    // Save record {"self", "current_house_id", "room_wallpaper_id"}.
    Dictionary get_save_data() const;
    void load_save_data(const Dictionary& data);

    static void bind_members(ClassBinder& b);

private:
    static double now();
    Task announce_applied(String item_id);
};
