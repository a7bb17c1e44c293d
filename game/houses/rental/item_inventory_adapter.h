// Reads the inventory: which houses the player owns.
// One of the adapters of the house rental.
#pragma once

#include "engine/core/dictionary.h"
#include "engine/core/ref_counted.h"

class ItemInventoryAdapter : public RefCounted {
    OBJ_CLASS(ItemInventoryAdapter, RefCounted)

public:
    virtual int64_t get_item_count(const String& item_id) const;
    static void bind_members(ClassBinder& b);
};
