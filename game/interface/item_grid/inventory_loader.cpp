/*
 * Answers an item browser's two questions straight from the category and item managers and holds
 * no state of its own. While a manager is missing its answer is an empty list.
 */
#include "game/interface/item_grid/inventory_loader.h"

#include "game/items/category_manager.h"
#include "game/items/item_manager.h"

std::vector<Ref<Tab>> InventoryLoader::get_tabs(const String& category_id) const {
    std::vector<Ref<Tab>> out;
    CategoryManager* categories = CategoryManager::get();
    if (!categories) return out;
    for (const Ref<Tab>& tab : categories->get_tabs(category_id))
        if (tab.is_valid() && tab->id != HIDDEN_TAB) out.push_back(tab);
    return out;
}

// The slots come back just as the item manager selects and orders them.
std::vector<Ref<ItemSlot>> InventoryLoader::get_items(const String& category_id, const String& tab_id) const {
    ItemManager* items = ItemManager::get();
    return items ? items->get_item_slot_with_condition(category_id, tab_id) : std::vector<Ref<ItemSlot>>();
}

void InventoryLoader::bind_members(ClassBinder&) {}

REGISTER_CLASS(InventoryLoader);
