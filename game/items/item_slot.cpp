/*
 * Empties an inventory stack and converts it to and from a plain dictionary. Both directions use
 * the same four keys, so what to_dict writes from_dict can read back.
 */
#include "game/items/item_slot.h"

#include "engine/core/print.h"

REGISTER_CLASS(ItemSlot);

// The properties are replaced by a new dictionary and not emptied in place, because to_dict hands
// out the old one itself and its holder would lose the contents.
void ItemSlot::clear() {
    item_id.clear();
    quantity = 0;
    custom_properties = Dictionary();
}

Dictionary ItemSlot::to_dict() const {
    return Dictionary{{"item_id", item_id},
                      {"quantity", quantity},
                      {"slot_index", slot_index},
                      {"custom_properties", custom_properties}};
}

// Keys that are absent leave the defaults: quantity 0 and slot_index -1. Numbers are not
// range-checked, so a negative quantity is kept and is_empty() then reports the slot as empty.
Ref<ItemSlot> ItemSlot::from_dict(const Dictionary& data) {
    if (data.empty()) return Ref<ItemSlot>();
    Ref<ItemSlot> slot = Ref<ItemSlot>::make();
    for (const auto& [k, v] : data) {
        const String key = k.to_string();
        // Name and type are tested together, so a known key with a wrong type falls through to the
        // warning branch. A quantity given as the text "3" is skipped and stays 0.
        if (key == "item_id" && v.is_string())
            slot->item_id = v.as_string();
        else if (key == "quantity" && v.is_num())
            slot->quantity = v.to_int();
        else if (key == "slot_index" && v.is_num())
            slot->slot_index = v.to_int();
        else if (key == "custom_properties" && v.is_dict())
            slot->custom_properties = v.as_dict();
        else if (key == "item_id" || key == "quantity" || key == "slot_index" || key == "custom_properties")
            print_warning("[ItemSlot] from_dict: " + key + " has a value of the wrong type, skipped");
    }
    return slot;
}

void ItemSlot::bind_members(ClassBinder& b) {
    b.property("item_id", &ItemSlot::item_id);
    b.property("quantity", &ItemSlot::quantity);
    b.property("slot_index", &ItemSlot::slot_index);
    b.property("custom_properties", &ItemSlot::custom_properties);
    b.method("is_empty", &ItemSlot::is_empty);
    b.method("clear", &ItemSlot::clear);
    b.method("to_dict", &ItemSlot::to_dict);
}
