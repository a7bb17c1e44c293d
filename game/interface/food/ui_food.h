// The food panel: the food the player carries, one entry per item, cooking quality and
// freshness, with each entry's spoilage swept over its picture, and an eat button that eats or
// drinks one unit of the selected entry and starts the item's buffs. It slides in from the
// right, closes on a press outside it, and rebuilds its entries at the end of a frame in which
// the inventory changed, reusing the entry node of each key. Medicines are left to the
// medicine panel. The tutorial finds "UiFood", "FoodGrid", item_pressed, _selected_entry and
// _on_eat_pressed by name.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/scene/tween.h"
#include "engine/ui/control.h"
#include "game/items/item.h"
#include "game/items/item_slot.h"

class BaseButton;
class FoodItem;
class GridContainer;
class ScrollBar;
class ScrollContainer;

class UiFood : public Control {
    OBJ_CLASS(UiFood, Control)

public:
    static constexpr const char* SCENE = "scene/ui_food/ui_food";
    static constexpr const char* FOOD_CATEGORY = "物品";
    static constexpr const char* FOOD_SUB_CATEGORY = "food";
    static constexpr const char* ROTTEN_KEY = "is_rotten";
    static constexpr double SLIDE_OFFSET = 320.0;
    static constexpr double SLIDE_TIME = 0.35;
    static constexpr double FADE_TIME = 0.25;
    static constexpr double ENTRY_STAGGER = 0.04;
    static constexpr double ENTRY_APPEAR = 0.2;
    static constexpr const char* ROTTEN_TOAST = "食物已经腐烂了";
    static constexpr const char* CHANGED_TOAST = "物品状态已变化，无法食用";
    static const Array& medicine_items();

    // One group of food slots as the panel lists it.
    struct Entry {
        String key;
        Ref<Item> item;
        Ref<ItemSlot> item_slot;  // the group's first slot in inventory order
        int64_t quantity = 0;
        Dictionary custom_properties;  // a deep copy of the first slot's
    };

    UiFood();

    String _selected_key;
    // {} when nothing is selected; else "key", "item", "item_slot", "item_id", "quantity",
    // "custom_properties".
    Dictionary _selected_entry;

    // The entry key of a slot: its id, "|", then its grouping properties as name=value in name
    // order joined by "," (spoilage keys left out, "is_rotten" taken from the rotten test).
    static String entry_key(const Ref<ItemSlot>& slot, bool rotten);
    // The entries of the listed slots, grouped and sorted as the grid shows them.
    std::vector<Entry> build_entries() const;

    // Marks a refresh pending for the end of the frame (dropped when one is pending already).
    void request_refresh();
    void _refresh();
    void _on_item_pressed(const String& key);
    void _on_eat_pressed();
    void close();

    // The entry nodes in grid order.
    std::vector<FoodItem*> entry_nodes() const;
    FoodItem* entry_node(const String& key) const;
    GridContainer* grid() const;
    Control* placement_panel() const;
    BaseButton* eat_button() const;
    ScrollBar* scroll_bar() const;
    bool is_refresh_pending() const { return refresh_pending_; }

    void _ready() override;
    void _input(const InputEvent& event) override;
    void _visibility_changed() override;
    static void bind_members(ClassBinder& b);

private:
    void apply_selection(const String& key, bool show_tooltip);
    void clear_selection();
    void update_eat_button();
    void play_open();
    void stop_animation();
    void judge_scroll_bar();
    void show_box(const String& key) const;

    std::unordered_map<String, ObjectID> entry_nodes_;
    bool refresh_pending_ = false;
    bool scroll_judge_pending_ = false;
    Ref<Tween> animation_;
    bool has_rest_x_ = false;
    double rest_x_ = 0.0;
};
