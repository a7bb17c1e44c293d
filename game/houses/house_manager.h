// The applied house and its wallpaper, moving house (at most once every 5 wall-clock seconds,
// rolled back when the swap goes wrong), the restore of both on load, and the locks on moving
// house and furniture placement that the sleep and party states set. Saved with the game. A
// global singleton.
#pragma once

#include <functional>

#include "engine/core/global_singleton.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/node.h"
#include "game/houses/house_validation_service.h"
#include "game/houses/scene_replacement_service.h"

class Item;

class HouseManager : public GlobalSingleton<HouseManager, Node> {
    OBJ_CLASS(HouseManager, Node)

public:
    static constexpr int64_t APPLY_COOLDOWN_SECONDS = 5;
    static constexpr const char* DEFAULT_HOUSE_ID = "WP361";
    // Below the current scene (the world root).
    static constexpr const char* background_parent_node_path = "WorldScene/BackgroundParent";
    static constexpr const char* BACKGROUND_NODE = "background";
    static constexpr const char* APPLY_LOCKED_MESSAGE = "HOUSE_APPLY_FAILED";
    static constexpr const char* TOO_FREQUENT_MESSAGE = "操作过于频繁,请等待%d秒后再试";
    static constexpr const char* BUSY_MESSAGE = "正在处理中,请稍候...";
    static constexpr const char* SAME_HOUSE_MESSAGE = "当前已使用该房屋";
    // Shown after a move that took pieces out of the yard (the stall and its goods included).
    static constexpr const char* YARD_RETURNED_MESSAGE = "HOUSE_YARD_RETURNED";

    HouseManager();

    // The applied house's item id; "" while the world's own house stands.
    String current_house_id;
    // The wallpaper item hung in the room ("" for none).
    String current_room_background_id;
    // Unix seconds of the last successful move; 0 before the first.
    int64_t last_apply_time = 0;
    // A move or the restore of the saved house is running.
    bool is_applying = false;
    // Locks set by the player's activity states.
    bool can_apply = true;
    bool can_place_furniture = true;
    // Unix seconds now; tests may replace it.
    std::function<int64_t()> wall_clock;

    void _ready() override;

    void reset_house_data();
    String get_current_house_id() const { return current_house_id; }
    String get_current_house_background() const { return current_room_background_id; }
    void change_apply_state(bool state);
    bool is_furniture_placement_enabled() const { return can_place_furniture; }
    void set_furniture_placement_enabled(bool enabled);
    // The item is in the catalogue and passes the house check (owning it plays no part).
    bool validate_house_item(const String& item_id) const;
    // The inventory holds the item.
    bool has_house(const String& item_id) const;
    // Store type -> [lowest, highest] price of the applied house's class (HouseConstants); empty
    // for a class the table lacks, and with the error "未获取到当前房型Id" when no house item
    // answers the applied id.
    Dictionary get_current_house_price_range() const;

    // Moves into the house, without waiting for the result: follow house_applied and
    // house_apply_failed.
    void apply_house(const String& item_id);
    // The move itself; true when the player lives in the new house.
    TaskT<bool> apply_house_async(String item_id);
    // Hangs the wallpaper item's image on the current room's wall and remembers it.
    bool apply_room_background(const String& wallpaper_id);

    // {"self", "current_house_id", "current_room_background_id", "last_apply_time", "applied_at"}.
    Dictionary get_save_data() const;
    // Restores the house one frame after the record and the wallpaper one frame after that.
    void load_save_data(const Dictionary& data);

    static void bind_members(ClassBinder& b);

private:
    int64_t now() const { return wall_clock ? wall_clock() : 0; }
    bool handle_apply_failure(const String& technical, const String& user_text);
    void rollback_house(const String& target_id);
    Node* background_holder() const;
    // Frees the holder's children and adds the background under the holder as "background".
    static void put_background(Node* holder, Node* background);
    void apply_saved_house(String house_id);
    bool apply_saved_room_background(const String& wallpaper_id) const;
    Task restore(Dictionary data);
    Task run_apply(String item_id);

    Ref<HouseValidationService> validation_;
    Ref<SceneReplacementService> replacement_;
};
