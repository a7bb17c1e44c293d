// One stack of the inventory: an item id, how many, its position and per-stack flags (quality,
// spoilage, wallpaper, rental, company use). Also the item form embedded in other records.
#pragma once

#include "engine/scene/resource.h"

class ItemSlot : public Resource {
    OBJ_CLASS(ItemSlot, Resource)

public:
    ItemSlot() = default;
    ItemSlot(String p_item_id, int64_t p_quantity, int64_t p_slot_index = -1,
             Dictionary p_custom_properties = Dictionary())
        : item_id(std::move(p_item_id)),
          quantity(p_quantity),
          slot_index(p_slot_index),
          custom_properties(std::move(p_custom_properties)) {}

    String item_id;
    int64_t quantity = 0;
    // Position in the inventory; -1 for slots made outside it.
    int64_t slot_index = -1;
    Dictionary custom_properties;

    bool is_empty() const { return item_id.empty() || quantity <= 0; }
    // Empties id, quantity and properties; the index stays.
    void clear();
    // The properties dictionary is handed over itself, not copied.
    Dictionary to_dict() const;
    // Null for an empty dictionary; otherwise every key that names a field is assigned (others
    // are ignored). Values of the wrong type are skipped with a warning.
    static Ref<ItemSlot> from_dict(const Dictionary& data);

    static void bind_members(ClassBinder& b);
};
