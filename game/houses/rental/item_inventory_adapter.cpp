/*
 * Answers questions about owned houses through the ItemManager singleton, fetched anew on each
 * call, and keeps no state of its own. Without a manager the answers are an empty list, false and
 * a null Ref.
 */
#include "game/houses/rental/item_inventory_adapter.h"

#include "game/items/item_manager.h"

REGISTER_CLASS(ItemInventoryAdapter);

Array ItemInventoryAdapter::get_owned_house_ids() const {
    Array ids;
    ItemManager* items = ItemManager::get();
    if (!items) return ids;
    for (const Ref<ItemSlot>& slot : items->get_all_item_slots()) {
        // Several slots may hold the same id; the has() test lets the first one through and skips
        // the rest before their record is looked up.
        if (slot.is_null() || slot->quantity <= 0 || ids.has(slot->item_id)) continue;
        Ref<Item> item = items->get_item_ref(slot->item_id);
        if (item.is_valid() && item->category_id == ItemManager::HOUSE_CATEGORY) ids.push_back(slot->item_id);
    }
    return ids;
}

bool ItemInventoryAdapter::has_house(const String& house_id) const {
    ItemManager* items = ItemManager::get();
    return items && items->get_house_item_count(house_id) > 0;
}

Ref<Item> ItemInventoryAdapter::get_house_item(const String& house_id) const {
    ItemManager* items = ItemManager::get();
    return items ? items->get_item_ref(house_id) : Ref<Item>();
}

void ItemInventoryAdapter::bind_members(ClassBinder& b) {
    b.method("get_owned_house_ids", &ItemInventoryAdapter::get_owned_house_ids);
    b.method("has_house", &ItemInventoryAdapter::has_house);
    b.method("get_house_item", &ItemInventoryAdapter::get_house_item);
}
