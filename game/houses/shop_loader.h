// The supermarket's stock of the day: which items are on sale, at what price and how many are
// left. Game logic holds one and saves it. Also the shop screen's item source.
#pragma once

#include "game/interface/item_grid/item_loader.h"

class ShopLoader : public ItemLoader {
    OBJ_CLASS(ShopLoader, ItemLoader)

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
    // The category's tabs; one slot of quantity 1 per item on sale in a tab: today's stock for
    // the supermarket's goods, every item of the tab elsewhere.
    std::vector<Ref<Tab>> get_tabs(const String& category_id) const override;
    std::vector<Ref<ItemSlot>> get_items(const String& category_id, const String& tab_id) const override;
    bool should_refresh_on_inventory_change() const override { return false; }
    static String generate_price_bbcode(double price, const String& colour = "#FFFFFF");
    static String generate_discount_price_bbcode(double full_price, double discounted_price);

    static void bind_members(ClassBinder& b);
};
