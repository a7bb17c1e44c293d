// Where an item browser takes its tabs and tiles from. Each screen sets its own source on its
// browser: the inventory its live slots, the shop today's stock. The base gives nothing.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "game/items/item_slot.h"
#include "game/items/tab.h"

class ItemLoader : public RefCounted {
    OBJ_CLASS(ItemLoader, RefCounted)

public:
    // The tabs of a category, in the order they are shown.
    virtual std::vector<Ref<Tab>> get_tabs(const String& category_id) const;
    // The slots of a category's tab, in the order they are shown.
    virtual std::vector<Ref<ItemSlot>> get_items(const String& category_id, const String& tab_id) const;
    // Whether the browser reloads its list when the inventory changes.
    virtual bool should_refresh_on_inventory_change() const { return true; }

    static void bind_members(ClassBinder& b);
};
