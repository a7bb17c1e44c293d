// How an item behaves in the economy and the house: stacking, use, prices, placement, wearing,
// shelf life, free settings and the buffs it starts. Every item record carries one.
#pragma once

#include "engine/scene/resource.h"

class ItemProperties : public Resource {
    OBJ_CLASS(ItemProperties, Resource)

public:
    enum PlaceType { FLOOR = 0, WALL = 1, OUTDOOR = 2 };
    enum Rarity { COMMON = 0, UNCOMMON = 1, RARE = 2, EPIC = 3, LEGENDARY = 4 };

    bool is_stackable = true;
    // Capacity of one slot; use stack_capacity(), which counts values below 1 as 1.
    int64_t max_stack = 99;
    bool use_consume = false;
    int64_t price = 0;
    int64_t min_sell_price = -1;
    int64_t max_sell_price = -1;
    bool placeable = false;
    int64_t place_type = FLOOR;
    bool wearable = false;
    String wear_skin;
    int64_t rarity = COMMON;
    // Food shelf life in game days; 0 or less never spoils.
    int64_t expiration_days = 0;
    String created_at;
    Dictionary custom_data;
    // BuffData records, by path or inline.
    Array buffs;
    const Array& get_buffs() const { return buffs; }
    // Entries become buff records (paths or inline records).
    void set_buffs(const Array& list);

    // "HAIR", "HAT", "FACE", "CLOTH", "TROUSER" or "SHOE"; setting it also sets the skin part.
    const String& wear_slot() const { return wear_slot_; }
    void set_wear_slot(const String& slot);
    // The wardrobe part ("part1".."part6") of the wear slot, "" for any other slot.
    const String& skin_part() const { return skin_part_; }
    // The skin part a wear slot maps to, "" when it maps to none.
    static String skin_part_of(const String& wear_slot);

    int64_t stack_capacity() const { return max_stack < 1 ? 1 : max_stack; }
    // A random whole number from min_sell_price to max_sell_price, both included. An unset
    // bound falls back to the other and then to price; an inverted range is read in order.
    int64_t get_effective_sell_price() const;
    Dictionary to_dict() const;

    static void bind_members(ClassBinder& b);

private:
    String wear_slot_;
    String skin_part_;
};
