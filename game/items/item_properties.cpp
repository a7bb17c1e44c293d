/*
 * Holds the parts of the item properties that need work beyond reading a field. Setting the wear
 * slot also derives the skin part, so the two private strings change together. The sell price is
 * worked out anew at each call from three price fields, while buff lists pass through record_array
 * before they are stored.
 */
#include "game/items/item_properties.h"

#include <algorithm>

#include "engine/core/random.h"
#include "game/items/record_array.h"

REGISTER_CLASS(ItemProperties);

// The match is exact and case-sensitive: "HAT" gives "part2", while "hat" gives an empty string.
String ItemProperties::skin_part_of(const String& wear_slot) {
    static const Dictionary WEAR_SLOT{{"HAIR", "part1"},  {"HAT", "part2"},     {"FACE", "part3"},
                                      {"CLOTH", "part4"}, {"TROUSER", "part5"}, {"SHOE", "part6"}};
    return WEAR_SLOT.get(wear_slot, String()).to_string();
}

void ItemProperties::set_wear_slot(const String& slot) {
    wear_slot_ = slot;
    skin_part_ = skin_part_of(slot);
}

// Zero counts as a set bound; only negative values mean unset. Each call draws again, so a caller
// that shows a price and then pays it must keep the first result.
int64_t ItemProperties::get_effective_sell_price() const {
    int64_t lo = min_sell_price, hi = max_sell_price;
    // With bounds -1 and 8 both become 8, so the price is fixed at 8.
    if (lo < 0) lo = hi;
    if (hi < 0) hi = lo;
    // Still negative here means that neither bound was set: a price of 20 gives 20 to 20, and a
    // negative price gives 0.
    if (lo < 0) lo = hi = std::max<int64_t>(price, 0);
    if (lo > hi) std::swap(lo, hi);
    return Random::randi_range(lo, hi);
}

// The free settings are copied deeply, so edits to the returned dictionary do not reach this
// record.
Dictionary ItemProperties::to_dict() const {
    return Dictionary{{"is_stackable", is_stackable},
                      {"max_stack", max_stack},
                      {"use_consume", use_consume},
                      {"price", price},
                      {"min_sell_price", min_sell_price},
                      {"max_sell_price", max_sell_price},
                      {"placeable", placeable},
                      {"place_type", place_type},
                      {"wearable", wearable},
                      {"wear_slot", wear_slot_},
                      {"expiration_days", expiration_days},
                      {"created_at", created_at},
                      {"custom_data", custom_data.duplicate(true)}};
}

// Replaces the whole list; this record's own path is passed along so that an error line about a
// bad entry can name it.
void ItemProperties::set_buffs(const Array& list) { buffs = record_array(list, get_path()); }

void ItemProperties::bind_members(ClassBinder& b) {
    b.property("is_stackable", &ItemProperties::is_stackable);
    b.property("max_stack", &ItemProperties::max_stack);
    b.property("use_consume", &ItemProperties::use_consume);
    b.property("price", &ItemProperties::price);
    b.property("min_sell_price", &ItemProperties::min_sell_price);
    b.property("max_sell_price", &ItemProperties::max_sell_price);
    b.property("placeable", &ItemProperties::placeable);
    b.property("place_type", &ItemProperties::place_type);
    b.property("wearable", &ItemProperties::wearable);
    // Bound through the setter, so that assigning the property also refreshes the skin part.
    b.property("wear_slot", &ItemProperties::wear_slot, &ItemProperties::set_wear_slot);
    b.property("_wear_slot", &ItemProperties::skin_part);
    b.property("wear_skin", &ItemProperties::wear_skin);
    b.property("rarity", &ItemProperties::rarity);
    b.property("expiration_days", &ItemProperties::expiration_days);
    b.property("created_at", &ItemProperties::created_at);
    b.property("custom_data", &ItemProperties::custom_data);
    b.property("buffs", &ItemProperties::get_buffs, &ItemProperties::set_buffs);
    b.method("get_effective_sell_price", &ItemProperties::get_effective_sell_price);
    b.method("to_dict", &ItemProperties::to_dict);
}
