// The player's one inventory: an ordered list of stacks that every feature fills, searches and
// empties. It decides how units stack, which removals a non-consumable item ignores, what adding
// certain items sets off (wardrobe skins, pets, a house's default wallpaper), how gold buys
// items, which houses can be company premises, and what is saved. It owns the item database and
// runs food spoilage on the game clock. A global singleton.
#pragma once

#include <vector>

#include "engine/core/global_singleton.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/node.h"
#include "game/items/food_spoilage_service.h"
#include "game/items/item_db.h"
#include "game/items/item_slot.h"
#include "game/items/purchase_result.h"

class RoomBackgroundMap;

class ItemManager : public GlobalSingleton<ItemManager, Node> {
    OBJ_CLASS(ItemManager, Node)

public:
    static constexpr const char* SMALL_KEY = "SMALL_KEY";
    static constexpr const char* MEDIUM_KEY = "MEDIUM_KEY";
    static constexpr const char* LARGE_KEY = "LARGE_KEY";
    static constexpr const char* HOUSE_CATEGORY = "房型";
    // Tabs of the one-of-a-kind houses: a default wallpaper when added; the filter "特殊".
    static const Array& special_items();
    static const Array& COMPANY_HOUSE_KEY_SUBCATEGORIES();
    enum AchievementHouseType { LIGHT_HOUSE, MANOR, CASTLE };
    // Item ids per achievement house type.
    static const Dictionary& Achievement();

    ItemManager();

    // The inventory, live: each slot_index equals its position after every removal and merge.
    std::vector<Ref<ItemSlot>> item_slots;
    Ref<ItemDB> item_db;
    Ref<FoodSpoilageService> _food_spoilage_service;
    double _last_spoilage_game_time = -1.0;

    // Adding and removing; all true on success.
    bool add_item(const String& item_id, int64_t quantity, const Dictionary& custom_properties = Dictionary());
    // Appends the slot as it is: no stacking, side effects or renumbering.
    bool add_item_slot(const Ref<ItemSlot>& item_slot);
    // Use: takes units only of a consumable item; true and no change for any other.
    bool remove_item(const String& item_id, int64_t quantity = 1, const Dictionary& custom_properties = Dictionary());
    bool force_remove_item(const String& item_id, int64_t quantity = 1,
                           const Dictionary& custom_properties = Dictionary());
    // From that very slot (by identity). The force form takes a rotten slot whole.
    bool remove_item_slot(const Ref<ItemSlot>& item_slot, int64_t quantity = 1);
    bool force_remove_item_slot(const Ref<ItemSlot>& item_slot, int64_t quantity = 1);

    // Drops every slot of the id whole, with or without an item record (stale save data);
    // announces the change when any went. The number of slots dropped.
    int64_t purge_item_slots(const String& item_id);
    // Look-ups over the live slots, in inventory order; slots of unknown items are skipped.
    const std::vector<Ref<ItemSlot>>& get_all_item_slots() const { return item_slots; }
    Ref<ItemSlot> get_item_slot(const String& item_id, const Dictionary& custom_properties = Dictionary()) const;
    Ref<ItemSlot> get_item_slot_without_properties(const String& item_id) const;
    int64_t get_item_count(const String& item_id, const Dictionary& custom_properties = Dictionary()) const;
    int64_t get_house_item_count(const String& item_id) const;
    std::vector<Ref<ItemSlot>> get_item_slots_by_tag(const String& tag) const;
    // Tab "all": any tab; "特殊": a tab of special_items.
    std::vector<Ref<ItemSlot>> get_item_slot_with_condition(const String& category_id,
                                                            const String& sub_category_id = "all") const;
    std::vector<Ref<ItemSlot>> get_item_slots_by_property(const String& property_name,
                                                          const Variant& property_value) const;
    std::vector<Ref<ItemSlot>> get_item_slots_without_special(const Array& exclude_items = Array()) const;
    Ref<Item> get_item_ref(const String& id) const;
    std::vector<Ref<Item>> get_items_by_buff_id(const String& buff_id) const;
    std::vector<Ref<ItemSlot>> get_house_key_for_company() const;
    // "SMALL_KEY", "MEDIUM_KEY", "LARGE_KEY" or "" for the item id (or the slot's id).
    String get_house_key_size_for_company(const String& item_id = "", const Ref<ItemSlot>& item_slot = nullptr) const;

    // Purchases with the player's gold.
    Ref<PurchaseResult> purchase_item(const String& item_id, int64_t quantity = 1, int64_t unit_price = -1);
    // Buys and shows the result's message as a toast at the centre; the result's success.
    bool purchase_item_with_toast(const String& item_id, int64_t quantity = 1, int64_t unit_price = -1);

    // Change notification: within a batch, item_updated is emitted once at the outermost end.
    void begin_batch_update();
    void end_batch_update();
    void reset_inventory();
    void load_user_items();

    // Save record {"self", "items_data": [{"item_id", "quantity", "slot_index", "custom_properties"}]}.
    Dictionary get_save_data() const;
    void load_save_data(const Dictionary& data);

    // Spoilage on the game clock.
    void register_game_time_source();
    bool is_slot_rotten(const Ref<ItemSlot>& item_slot) const;
    bool advance_food_slot(const Ref<ItemSlot>& item_slot, double delta_seconds, double game_time);
    bool has_active_fridge() const;
    // Pours rotten stacks of one food into each other; true when the inventory changed.
    bool merge_rotten_stacks();

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    bool remove_by_id(const String& item_id, int64_t quantity, const Dictionary& custom_properties, bool force);
    bool remove_from_slot(const Ref<ItemSlot>& item_slot, int64_t quantity, bool force);
    void run_add_side_effects(const Ref<Item>& item, Dictionary& prepared);
    void wardrobe_call(const char* method, const Ref<Item>& item) const;
    void spawn_pet(const Ref<Item>& item, const String& scene_path) const;
    void remove_slot_at(size_t index);
    void renumber(size_t from = 0);
    bool matches(const Ref<ItemSlot>& slot, const String& item_id, const Dictionary& wanted) const;
    void notify_changed();
    void on_item_updated();
    void on_game_time_changed(double game_time);
    void run_spoilage_pass(double delta, double game_time);
    double current_game_time() const;
    Ref<RoomBackgroundMap> room_background_map() const;
    Task announce_after_a_frame();

    int64_t _batch_update_depth = 0;
    bool _batch_update_dirty = false;
    bool clock_connected_ = false;
    mutable Ref<RoomBackgroundMap> room_background_map_;
};
