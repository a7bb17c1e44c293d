// Reads the inventory for the house rental: the houses the player holds and their item records.
// One of the adapters of the house rental.
#pragma once

#include "engine/core/ref_counted.h"
#include "game/items/item.h"

class ItemInventoryAdapter : public RefCounted {
    OBJ_CLASS(ItemInventoryAdapter, RefCounted)

public:
    // Ids of the house items held in slots with a quantity above 0, each once, in inventory order.
    virtual Array get_owned_house_ids() const;
    // Whether any slot of that id holds a unit, whatever its properties.
    virtual bool has_house(const String& house_id) const;
    // The item record, or null when the item database has none.
    virtual Ref<Item> get_house_item(const String& house_id) const;

    static void bind_members(ClassBinder& b);
};
