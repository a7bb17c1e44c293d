#include "game/houses/rental/item_inventory_adapter.h"

#include "game/items/item_manager.h"

REGISTER_CLASS(ItemInventoryAdapter);

int64_t ItemInventoryAdapter::get_item_count(const String& item_id) const {
    ItemManager* items = ItemManager::get();
    return items ? items->get_item_count(item_id) : 0;
}

void ItemInventoryAdapter::bind_members(ClassBinder& b) {
    b.method("get_item_count", &ItemInventoryAdapter::get_item_count);
}
