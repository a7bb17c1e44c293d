// The global signal bus (autoload "SignalManager"): screens and managers that do not know each
// other announce interface events here. It holds no state; six signals have a sender that logs
// an info line before emitting, the rest are emitted straight on the bus by their emitters.
#pragma once

#include "engine/core/global_singleton.h"
#include "engine/scene/node.h"

class SignalManager : public GlobalSingleton<SignalManager, Node> {
    OBJ_CLASS(SignalManager, Node)

public:
    SignalManager();

    // Signal names, for emitters and listeners that reach the bus directly.
    static constexpr const char* CHANGED_INVENTORY_VISIBILITY = "changed_inventory_visibility";
    static constexpr const char* CHANGED_CATEGORY = "changed_category";          // category id
    static constexpr const char* CHANGED_CATEGORY_TAB = "changed_category_tab";  // category id, tab id
    static constexpr const char* CHANGED_INVENTORY = "changed_inventory";
    static constexpr const char* INVENTORY_ITEM_PRESSED = "inventory_item_pressed";  // ItemSlot
    static constexpr const char* SHOP_ITEM_PRESSED = "shop_item_pressed";            // Item
    static constexpr const char* SHOW_RECIPE_DETAIL = "show_recipe_detail";          // CraftingRecipe
    static constexpr const char* CRAFTING_COMPLETED = "crafting_completed";          // context
    static constexpr const char* CRAFTING_FAILED = "crafting_failed";                // context
    static constexpr const char* BUY_ITEM = "buy_item";                              // Item
    static constexpr const char* HOUSE_PURCHASED = "house_purchased";                // item id
    static constexpr const char* SHOP_STOCK_CHANGED = "shop_stock_changed";          // item id
    static constexpr const char* FISHING_START = "fishing_start";                    // LoadoutBag
    static constexpr const char* PLACEMENT_MODE_CHANGED = "placement_mode_changed";  // on
    static constexpr const char* TASK_TEXT_UPDATED = "task_text_updated";            // task key

    void send_changed_inventory_visibility();
    void send_changed_category(const String& category_id);
    void send_changed_category_tab(const String& category_id, const String& tab_id);
    void send_show_recipe_detail(const Variant& recipe);
    void send_crafting_completed(const Dictionary& context);
    void send_crafting_failed(const Dictionary& context);

    static void bind_members(ClassBinder& b);
};
