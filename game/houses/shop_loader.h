// The supermarket's stock of the day: which items are on sale, at what price and how many are
// left. Game logic holds one and saves it.
#pragma once

#include "engine/core/object.h"

class ShopLoader : public RefCounted {
    OBJ_CLASS(ShopLoader, RefCounted)

public:
    int64_t last_refresh_day = -1;
    Dictionary daily_stock;      // stock key -> array of item ids
    Dictionary daily_prices;     // item id -> today's price
    Dictionary daily_remaining;  // item id -> units left today

    Dictionary get_shop_save_data() const;
    // Missing keys give an empty stock and day -1; values of the wrong kind are ignored.
    void load_shop_save_data(const Dictionary& data);
    // Today's price, else the item's list price, else 0.
    int64_t get_fluctuated_price(const String& item_id) const;
    bool is_sold_out(const String& item_id) const;
    bool should_refresh_on_inventory_change() const { return false; }
    static String generate_price_bbcode(double price, const String& colour = "#FFFFFF");
    static String generate_discount_price_bbcode(double full_price, double discounted_price);

    static void bind_members(ClassBinder& b);
};
